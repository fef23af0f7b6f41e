/*
 * Types PHP into an editor window and checks what LiveCheck shows once the pause after a change
 * has run out. For each test or data row, init builds a new host, check and signal spy, and
 * cleanup drops the spy and the host. A test changes the text, waits for the checked signal, then
 * reads the results back: indicator runs, line markers, tooltips and the status label. Scintilla
 * positions are UTF-8 bytes and lines count from 0, while the lines named in PHP's messages count
 * from 1.
 */
#include "document/Document.h"
#include "document/Highlighters.h"
#include "editing/Bookmarks.h"
#include "editing/Editor.h"
#include "phpintel/LiveCheck.h"
#include "phpintel/LiveCheckMarks.h"
#include "phpintel/LiveCheckRun.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QtTest>

#include "TestHost.h"

// Errors while typing, through the editor as a user types: the pause, the engine's check, the
// squiggle, its tooltip, the gutter mark and the status bar, and what clears them.
class tst_LiveCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        QVERIFY(LiveCheck::enabled());
    }
    void init();
    void cleanup();
    void errorShownAndCleared_data();
    void errorShownAndCleared();
    void bookmarksAndCheckMarksStay();
    void changeDuringACheckDropsItsResult();
    void reloadingTheFileKeepsItsBookmarks();
    void nothingCheckedWhen_data();
    void nothingCheckedWhen();

private:
    using Sci = QsciScintillaBase;
    Editor &editor() { return m_host->editor(); }
    // Waits for the check after the pause that the last change started.
    bool waitForCheck();
    // SCI_MARKERGET gives a bit mask of the markers on the line, so one bit is picked out and
    // bookmarks on the same line do not count.
    bool markedOn(int line) { return editor().SendScintilla(Sci::SCI_MARKERGET, static_cast<unsigned long>(line)) & (1 << LiveCheckMarks::kMarker); }
    // The runs of bytes under the squiggle, [start, end).
    QList<QPair<qint64, qint64>> squiggled();
    QString tooltipAt(qint64 position);
    QString statusOnLine(int line);
    QString gutterTooltipOn(int line);
    QString tipAtPoint(const QPoint &point);
    void type(const QString &text) { QTest::keyClicks(&editor(), text); }
    void setHighlighter(int index) { m_host->document().combohigh()->setCurrentIndex(index); }

    std::unique_ptr<TestHost> m_host;
    LiveCheck *m_check = nullptr;
    // Watches m_check, so it is made after it in init and dropped before the host in cleanup.
    std::unique_ptr<QSignalSpy> m_checked;
};

void tst_LiveCheck::init()
{
    QFile::remove(RegistryStore::defaultFilePath());
    m_host = std::make_unique<TestHost>();
    m_host->window().resize(900, 600);
    m_host->window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_host->window()));
    m_check = new LiveCheck(m_host.get());
    m_checked = std::make_unique<QSignalSpy>(m_check, &LiveCheck::checked);
    editor().setAutoIndent(false);
}

void tst_LiveCheck::cleanup()
{
    // nothingCheckedWhen turns the flag off in one row, and the settings are global and outlive
    // the host; left off, the next test would get no check of its text.
    Settings::global().setFlag(Values::CheckPhpWhileTyping, true);
    m_checked.reset();
    m_host.reset();
}

bool tst_LiveCheck::waitForCheck()
{
    // Only a signal that arrives during the wait counts, so the change must come right before the
    // call, with no event loop run in between that could use up the signal.
    m_checked->clear();
    return m_checked->wait(10000);
}

// Walks the document stretch by stretch: SCI_INDICATOREND gives the end of the one around pos,
// squiggled or not, and SCI_INDICATORVALUEAT tells which of the two it is.
QList<QPair<qint64, qint64>> tst_LiveCheck::squiggled()
{
    QList<QPair<qint64, qint64>> runs;
    const int indicator = m_check->marks()->indicator();
    for (qint64 pos = 0; pos < editor().length();) {
        const qint64 end = editor().SendScintilla(Sci::SCI_INDICATOREND, indicator, static_cast<long>(pos));
        if (editor().SendScintilla(Sci::SCI_INDICATORVALUEAT, indicator, static_cast<long>(pos)))
            runs.append({pos, end});
        // An end that does not move past pos would keep the loop here for good.
        if (end <= pos)
            break;
        pos = end;
    }
    return runs;
}

QString tst_LiveCheck::tipAtPoint(const QPoint &point)
{
    // A tip of the test's own: it stays when the editor shows none.
    const QString none = QStringLiteral("(no tip)");
    QToolTip::showText(QCursor::pos(), none);
    QWidget *viewport = editor().viewport();
    QHelpEvent help(QEvent::ToolTip, point, viewport->mapToGlobal(point));
    // Sent, not posted, so the editor has dealt with the event when the text is read. The test's
    // own tip still on show and no tip at all both come back as an empty string.
    QApplication::sendEvent(viewport, &help);
    return QToolTip::text() == none ? QString() : QToolTip::text();
}

QString tst_LiveCheck::tooltipAt(qint64 position)
{
    // The few pixels added move the point from the character's edge to its inside. 0UL and the
    // cast to long choose the SendScintilla overload; a plain 0 could also pass for a pointer.
    return tipAtPoint({int(editor().SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(position))) + 2,
                       int(editor().SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, static_cast<long>(position))) + 4});
}

QString tst_LiveCheck::gutterTooltipOn(int line)
{
    // Over the mark's margin, beside the line numbers.
    const qint64 start = editor().SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    // This is the middle of margin 1: with widths of 40 and 16, x is 40 + 8 = 48.
    return tipAtPoint({editor().marginWidth(0) + editor().marginWidth(1) / 2,
                       int(editor().SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, static_cast<long>(start))) + 4});
}

// Moves the caret, so a caller that types afterwards must place it again. A label that is absent
// or hidden reads as an empty string.
QString tst_LiveCheck::statusOnLine(int line)
{
    editor().setCursorPosition(line, 0);
    m_host->tick();
    auto *label = m_host->window().findChild<QLabel *>("PhpErrorStatus");
    return label && !label->isHidden() ? label->text() : QString();
}

void tst_LiveCheck::errorShownAndCleared_data()
{
    QTest::addColumn<int>("highlighter");
    QTest::addColumn<QString>("before");     // set first
    QTest::addColumn<int>("typedLine");      // 0-based: the blank line the error is typed on
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("line");           // 0-based, of the error
    QTest::addColumn<QString>("token");      // the squiggled text (its last occurrence)
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fixed");      // typed over the typed line

    QTest::addRow("a missing semicolon names the next token, after characters of two bytes")
        << int(Highlighters::Php) << "<?php\n$s = 'café ü';\n\n$b = 2;\n" << 2 << "$a = 1" << 3 << "$b"
        << "syntax error, unexpected variable \"$b\"" << "$a = 1;";
    QTest::addRow("an unclosed brace is named at the last token")
        << int(Highlighters::MultiLanguage) << "<html>\n<?php\n\n" << 2 << "if ($x) {" << 3 << "{"
        << "Unclosed '{' on line 3" << "if ($x) {}";
    // The token stands in the text twice, at byte 6 and, as typed, at 22; the last one is
    // squiggled, [22, 37).
    QTest::addRow("a compile error squiggles its line")
        << int(Highlighters::Php) << "<?php\nfunction f() {}\n\n" << 2 << "function f() {}" << 2 << "function f() {}"
        << "Cannot redeclare f() (previously declared in Untitled:2)" << "//function f() {}";
    QTest::addRow("after a shebang line, in a page's PHP block, after a string of two lines")
        << int(Highlighters::MultiLanguage) << "#!/usr/bin/php\n<p><?php echo \"a\nb\"\n\n; ?></p>\n" << 3 << "$c" << 3
        << "$c" << "syntax error, unexpected variable \"$c\", expecting \",\" or \";\"" << ". $c";
}

void tst_LiveCheck::errorShownAndCleared()
{
    QFETCH(int, highlighter);
    QFETCH(QString, before);
    QFETCH(int, typedLine);
    QFETCH(QString, typed);
    QFETCH(int, line);
    QFETCH(QString, token);
    QFETCH(QString, message);
    QFETCH(QString, fixed);
    setHighlighter(highlighter);
    editor().setText(before);
    QVERIFY(waitForCheck());
    QVERIFY(squiggled().isEmpty());
    editor().setCursorPosition(typedLine, 0);
    type(typed);
    QVERIFY(waitForCheck());

    const QByteArray text = editor().text().toUtf8();
    const qint64 at = text.lastIndexOf(token.toUtf8());
    QVERIFY(at >= 0);
    const QList<QPair<qint64, qint64>> runs{{at, at + token.toUtf8().size()}};
    QCOMPARE(squiggled(), runs);
    QVERIFY(markedOn(line));
    QCOMPARE(tooltipAt(at), message);
    QCOMPARE(gutterTooltipOn(line), message);
    QCOMPARE(gutterTooltipOn(0), QString());
    QCOMPARE(statusOnLine(line), message);
    QCOMPARE(statusOnLine(0), QString());

    // Keys typed over a selection replace it, so the fix takes the place of the faulty text. The
    // length is in characters, and the typed texts are plain ASCII.
    editor().setSelection(typedLine, 0, typedLine, typed.size());
    type(fixed);
    QVERIFY(waitForCheck());
    QVERIFY2(squiggled().isEmpty(), qPrintable(editor().text()));
    QVERIFY(!markedOn(line));
    QCOMPARE(tooltipAt(at), QString());
    QCOMPARE(statusOnLine(line), QString());
}

void tst_LiveCheck::bookmarksAndCheckMarksStay()
{
    setHighlighter(Highlighters::Php);
    editor().setText("<?php\n$a = 1\n$b = 2;\n");
    // A bookmark and the mark "Check PHP Syntax" leaves (picture 1) on the error's line.
    QVERIFY(m_host->bookmarks().addmark(2, 0));
    QVERIFY(m_host->bookmarks().addmark(2, 1));
    QVERIFY(waitForCheck());
    QVERIFY(markedOn(2));
    QCOMPARE(m_host->bookmarks().picturesOn(2), QList<int>({0, 1}));
    editor().setCursorPosition(1, 6);
    type(";");
    QVERIFY(waitForCheck());
    QVERIFY(!markedOn(2));
    QCOMPARE(m_host->bookmarks().picturesOn(2), QList<int>({0, 1}));
}

void tst_LiveCheck::changeDuringACheckDropsItsResult()
{
    setHighlighter(Highlighters::Php);
    editor().setText("<?php\n$a = 1\n$b = 2;\n");
    // Connected after the check's own handler: sees what the answer left.
    bool everMarked = false;
    // The flag stays set once an answer has left a mark, so a mark shown briefly and then removed
    // is caught too.
    connect(m_check->run(), &LiveCheckRun::finished, this, [&] { everMarked = everMarked || markedOn(2); });
    // The pause has started the check of the broken text; the fix comes before its answer.
    QSignalSpy started(m_check, &LiveCheck::started);
    QVERIFY(started.wait(10000));
    // Without a run under way the typing below would interrupt nothing, and the test would prove
    // nothing.
    QVERIFY(m_check->run()->isRunning());
    editor().setCursorPosition(1, 6);
    type(";");
    QVERIFY(waitForCheck());
    QVERIFY(!everMarked);
    QVERIFY(squiggled().isEmpty());
    QVERIFY(!markedOn(2));
}

void tst_LiveCheck::reloadingTheFileKeepsItsBookmarks()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("page.php");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?php\n$a = 1;\n$b = 2;\n");
    file.close();
    m_host->document().PerformFileOpen(path);
    QVERIFY(waitForCheck());
    editor().setCursorPosition(1, 7);
    type("(");
    QVERIFY(waitForCheck());
    QVERIFY(markedOn(2));
    // The file read again (as after another program changed it) is a new document, whose marks
    // are counted afresh: its first bookmark has the number the error's mark had in the old one.
    m_host->document().reloadFromDisk();
    // The bracket was never saved, so the text read back is valid: the check must take the error's
    // mark away and leave picture 0 alone.
    QVERIFY(m_host->bookmarks().addmark(2, 0));
    QVERIFY(waitForCheck());
    QVERIFY(!markedOn(2));
    QCOMPARE(m_host->bookmarks().picturesOn(2), QList<int>{0});
}

void tst_LiveCheck::nothingCheckedWhen_data()
{
    QTest::addColumn<int>("highlighter");
    QTest::addColumn<bool>("boxOn");
    QTest::addColumn<QByteArray>("padding");
    QTest::addRow("the box is off") << int(Highlighters::Php) << false << QByteArray();
    QTest::addRow("the highlighter is not PHP's") << int(Highlighters::JavaScript) << true << QByteArray();
    // The padding alone is as long as the limit, so with the script in front of it the document is
    // over.
    QTest::addRow("the document is larger than a script")
        << int(Highlighters::Php) << true << QByteArray(LiveCheck::kLargestChecked, 'x');
}

void tst_LiveCheck::nothingCheckedWhen()
{
    QFETCH(int, highlighter);
    QFETCH(bool, boxOn);
    QFETCH(QByteArray, padding);
    // An error shown before: the pause that finds nothing to check takes it away.
    setHighlighter(Highlighters::Php);
    editor().setText("<?php\n$a = 1\n$b = 2;\n");
    QVERIFY(waitForCheck());
    QVERIFY(markedOn(2));

    // Changed only once the error is on show; earlier, there would be no mark whose removal could
    // be tested.
    Settings::global().setFlag(Values::CheckPhpWhileTyping, boxOn);
    setHighlighter(highlighter);
    editor().setText("<?php\n$a = 1\n$b = 2;\n" + padding);
    type("x");
    // The checked signal comes even when the pause finds nothing to check, so this wait succeeds
    // in all three rows.
    QVERIFY(waitForCheck());
    QVERIFY(!m_check->run()->isRunning());
    QVERIFY(squiggled().isEmpty());
    QVERIFY(!markedOn(2));
    QCOMPARE(statusOnLine(2), QString());
}

QTEST_MAIN(tst_LiveCheck)
#include "tst_LiveCheck.moc"
