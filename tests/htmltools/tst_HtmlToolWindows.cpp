#include "base/AppError.h"
#include "base/SkinMessage.h"
#include "document/CodePage.h"
#include "editing/EditCommands.h"
#include "document/Document.h"
#include "editing/Editor.h"
#include "editing/PlainTextBox.h"
#include "htmltools/HtmlTools.h"
#include "htmltools/TableWindows.h"
#include "htmltools/Thcform.h"
#include "htmltools/TidyReportView.h"
#include "htmltools/TidyWindows.h"
#include "settings/RegistryStore.h"

#include <Qsci/qscilexer.h>
#include "document/CodePage.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "TestHost.h"
#include "TestSupport.h"

// The HTML tools as the user meets them from their commands: Tidy's options, result and report,
// the compressor window, the table wizard and the manual lookup.
class tst_HtmlToolWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_appDir;
    std::unique_ptr<TestHost> m_host;
    HtmlTools *m_tools = nullptr;
    QStringList m_asked;

    TestHost &host() { return *m_host; }
    QMainWindow &window() { return m_host->window(); }
    HtmlTools *tools() { return m_tools; }
    Ttidyadv *options() { return window().findChild<Ttidyadv *>(); }
    Ttidyform *result() { return window().findChild<Ttidyform *>(); }
    template<class T> T *child(QObject *parent, const char *name) { return parent->findChild<T *>(name); }

    void setDocument(const QString &text)
    {
        host().editor().setText(text);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        RegistryStore::instance().setCheckInterval(0);
        QFile list(m_appDir.filePath("PHP.lng"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        for (int i = 0; i < 23; ++i)
            list.write("Keyword" + QByteArray::number(i) + "\r\n");
        list.write("abs\r\nMYSQL_CONNECT\r\nstr_replace\r\n");
        list.close();
    }

    void init()
    {
        m_host = std::make_unique<TestHost>();
        host().setAppDir(m_appDir.path());
        m_asked.clear();
        host().bsSkinMessage1().setResponder([this](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            m_asked << text;
            return SkinMessage::Ok;
        });
        // The result window's pop-up menu is the edit commands'.
        auto *edit = new EditCommands(m_host.get(), &host().editor());
        host().provide(edit);
        m_tools = new HtmlTools(m_host.get());
        // The windows in their start-up order.
        m_tools->createTtableform();
        m_tools->createTtidyform();
        m_tools->createThcform();
        m_tools->createTtidyadv();
        m_tools->createTmanualform();
    }

    void cleanup()
    {
        m_host.reset();
        m_tools = nullptr;
    }

    void commandsAreInTheirMenus()
    {
        QAction *tidy = host().action("tidy");
        QVERIFY(tidy);
        QVERIFY(host().menu("Tools")->actions().contains(tidy));
        QVERIFY(host().menu("Tools")->actions().contains(host().action("CompressHTML1")));
        QVERIFY(host().menu("Help")->actions().contains(host().action("PHPManual1")));
        QCOMPARE(tidy->text(), QString("Chec&k and Correct Using HTML TIDY"));
        QCOMPARE(tidy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
        QCOMPARE(host().action("CompressHTML1")->text(), QString("Compress HTML"));
        QCOMPARE(host().action("PHPManual1")->text(), QString("PHP Manual"));
        tidy->trigger();
        QVERIFY(options()->isVisible());
        QVERIFY(!window().isEnabled());
        QVERIFY(options()->isEnabled());
    }

    void reportLine_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("expected");
        QTest::addRow("info line 12 col 5") << int(TTidy::TidyInfo) << 12 << 5
                                            << "    12:     5\x02\x03" "7   Info: \x03\x02msg";
        QTest::addRow("warning") << int(TTidy::TidyWarning) << 1 << 1 << "     1:     1\x02\x03" "15   Warning: \x03\x02msg";
        QTest::addRow("access") << int(TTidy::TidyAccess) << 3 << 44 << "     3:    44\x02\x03" "12   Access: \x03\x02msg";
        QTest::addRow("error with a wide number") << int(TTidy::TidyError) << 1234567 << 2
                                                  << "1234567:     2\x02\x03" "4   Error: \x03\x02msg";
        QTest::addRow("bad document has no position") << int(TTidy::TidyBadDocument) << 9 << 9
                                                       << "\x02\x03" "2   Bad Document: \x03\x02msg";
        QTest::addRow("fatal has no position") << int(TTidy::TidyFatal) << 9 << 9 << "\x02\x03" "5   Fatal: \x03\x02msg";
        QTest::addRow("config has no line") << int(TTidy::TidyConfig) << 1 << 1 << "";
    }

    void reportLine()
    {
        QFETCH(int, level);
        QFETCH(int, line);
        QFETCH(int, col);
        QFETCH(QString, expected);
        QCOMPARE(TidyReportView::reportLine(TTidy::TidyReportLevel(level), quint32(line), quint32(col), "msg"), expected);
    }

    void reportCodesRender_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QColor>("colour");
        QTest::addRow("info orange") << int(TTidy::TidyInfo) << "   Info: " << 7 << QColor(255, 128, 64);
        QTest::addRow("warning silver") << int(TTidy::TidyWarning) << "   Warning: " << 15 << QColor(192, 192, 192);
        QTest::addRow("access blue") << int(TTidy::TidyAccess) << "   Access: " << 12 << QColor(0, 0, 255);
        QTest::addRow("error red") << int(TTidy::TidyError) << "   Error: " << 4 << QColor(255, 0, 0);
        QTest::addRow("bad document navy") << int(TTidy::TidyBadDocument) << "   Bad Document: " << 2 << QColor(0, 0, 128);
        QTest::addRow("fatal maroon") << int(TTidy::TidyFatal) << "   Fatal: " << 5 << QColor(128, 0, 0);
    }

    void reportCodesRender()
    {
        QFETCH(int, level);
        QFETCH(QString, word);
        QFETCH(int, entry);
        QFETCH(QColor, colour);
        const auto runs = TidyReportView::runs(
            TidyReportView::reportLine(TTidy::TidyReportLevel(level), 1, 2, "the message"));
        const TidyReportView::Run levelRun{word, true, entry};
        const TidyReportView::Run message{"the message", false, -1};
        QVERIFY(runs.contains(levelRun));
        QCOMPARE(runs.last(), message);
        QCOMPARE(TidyReportView::paletteColor(entry), colour);

        // The view holds the line without its codes, and draws the level word bold in its colour.
        TidyReportView view;
        view.appendLine(TidyReportView::reportLine(TTidy::TidyReportLevel(level), 1, 2, "the message"));
        view.drawPending();
        QCOMPARE(view.shownLines(), 1);
        const QString shown = view.model()->index(0, 0).data().toString();
        QVERIFY2(shown.endsWith(word + "the message"), qPrintable(shown));
        QVERIFY(!shown.contains(QChar(2)) && !shown.contains(QChar(3)));
        const TidyReportView::Line drawn = TidyReportView::layoutLine(view.lines().first());
        QCOMPARE(drawn.text, shown);
        const int at = int(shown.indexOf(word.trimmed()));
        const auto format = std::find_if(drawn.formats.begin(), drawn.formats.end(), [at](const QTextLayout::FormatRange &r) {
            return r.start <= at && at < r.start + r.length;
        });
        QVERIFY(format != drawn.formats.end());
        QCOMPARE(format->format.foreground().color(), colour);
        QCOMPARE(format->format.fontWeight(), int(QFont::Bold));
        view.resize(400, 100);
        const QImage image = view.grab().toImage();
        bool painted = false;
        for (int y = 0; y < image.height() && !painted; ++y)
            for (int x = 0; x < image.width() && !painted; ++x)
                painted = QColor(image.pixel(x, y)) == colour;
        QVERIFY2(painted, "no pixel of the level's colour");
    }

    void xhtmlRunShowsResultAndWarnings()
    {
        setDocument("<title>t</title>\n<p><b>bold text\n");
        host().action("tidy")->trigger();
        child<QPushButton>(options(), "PARSEXHTML")->click();
        QVERIFY(m_asked.isEmpty());
        QVERIFY(!options()->isVisible());
        QVERIFY(result()->isVisible());
        QVERIFY(!window().isEnabled());
        QVERIFY(result()->isEnabled());
        const QString text = result()->Memo1()->text();
        QVERIFY(text.startsWith("<!DOCTYPE html"));
        QVERIFY(text.contains("xmlns=\"http://www.w3.org/1999/xhtml\""));
        QVERIFY(text.contains("<b>bold text</b>"));
        const QStringList lines = result()->errormemo()->lines();
        QVERIFY(lines.contains("     1:     1\x02\x03" "15   Warning: \x03\x02missing <!DOCTYPE> declaration"));
        result()->hide();
        QVERIFY(window().isEnabled());
    }

    // Text after a tag starts where the tag ends: every style of the result has the window's one
    // font, so each character of a line of mixed styles takes one column.
    void resultDrawsEveryStyleInOneFont()
    {
        setDocument("<!DOCTYPE html>\n<html><head><title>mod_rewrite - Apache HTTP Server Version 2.4</title></head>\n"
                    "<body><!-- note --><p class=\"x\">&amp; text</p><script>var a = 1;</script></body></html>\n");
        host().action("tidy")->trigger();
        child<QPushButton>(options(), "htmltidybut")->click();
        QsciScintilla *memo = result()->Memo1();
        QVERIFY(memo->text().contains("Version 2.4</title>"));
        auto fontOf = [memo](unsigned long style) {
            QByteArray family(256, '\0');
            memo->SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, style, static_cast<void *>(family.data()));
            family.truncate(qstrlen(family.constData()));
            return family + " " + QByteArray::number(memo->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZEFRACTIONAL, style));
        };
        const QByteArray font = fontOf(QsciScintillaBase::STYLE_DEFAULT);
        QVERIFY(!font.startsWith(' '));
        for (unsigned long style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style) {
            if (!memo->lexer()->description(int(style)).isEmpty())
                QVERIFY2(fontOf(style) == font, qPrintable(QString("style %1: %2, not %3").arg(style).arg(fontOf(style), font)));
        }
        memo->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
        const int line = int(memo->text().left(memo->text().indexOf("Version 2.4")).count('\n'));
        const long start = memo->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long end = memo->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
        QVERIFY(memo->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(start))
                != memo->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(start + 8)));
        auto x = [memo](long pos) { return memo->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos); };
        const double column = double(x(end) - x(start)) / double(end - start);
        for (long pos = start; pos <= end; ++pos)
            QVERIFY2(std::abs(x(pos) - x(start) - column * double(pos - start)) < 1.5, qPrintable(QString("column %1").arg(pos - start)));
    }

    // The characters of the page as it is read, whatever the set chosen for pages that declare none.
    void eightBitDocumentReachesTidyAsItsText_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("results");
        QTest::addRow("Latin-1, nothing declared") << int(CodePage::Windows1252) << QByteArray("<title>t</title>\n<p>caf\xe9</p>\n")
                                                   << QStringList{"<p>caf\u00e9</p>", "<p>caf&eacute;</p>", "<p>caf&#233;</p>"};
        QTest::addRow("Latin-1 declared, Arabic chosen")
            << int(CodePage::Windows1256)
            << QByteArray("<meta charset=\"iso-8859-1\"><title>t</title>\n<p>Ci\xf2</p>\n")
            << QStringList{"<p>Ci\u00f2</p>", "<p>Ci&ograve;</p>", "<p>Ci&#242;</p>"};
        QTest::addRow("KOI8-R declared") << int(CodePage::Windows1252)
                                         << QByteArray("<meta charset=koi8-r><title>t</title>\n<p>\xf0</p>\n")
                                         << QStringList{"<p>\u041f</p>", "<p>&Pcy;</p>", "<p>&#1055;</p>"};
    }
    void eightBitDocumentReachesTidyAsItsText()
    {
        QFETCH(int, chosen);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, results);
        CodePage::setCurrent(CodePage::Id(chosen));
        QTemporaryDir dir;
        QFile page(dir.filePath("page.htm"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write(bytes);
        page.close();
        host().document().PerformFileOpen(page.fileName());
        CodePage::setCurrent(CodePage::Windows1252);
        host().action("tidy")->trigger();
        child<QPushButton>(options(), "PARSEXHTML")->click();
        const QString text = result()->Memo1()->text();
        QVERIFY2(std::any_of(results.cbegin(), results.cend(), [&](const QString &r) { return text.contains(r); }),
                 qPrintable(text));
    }

    void errorsWithoutForceOutputKeepTheResult()
    {
        result()->Memo1()->setText("earlier result");
        setDocument("<p>text</p>\n<table><tr><td>x</td></tr></table></table>\n<x-y>");
        host().action("tidy")->trigger();
        child<QPushButton>(options(), "htmltidybut")->click();
        QCOMPARE(m_asked, QStringList{Ttidyadv::fatalMessage()});
        QCOMPARE(result()->Memo1()->text(), QString("earlier result"));
        const QStringList lines = result()->errormemo()->lines();
        QVERIFY(std::any_of(lines.begin(), lines.end(),
                            [](const QString &l) { return l.contains("\x03" "4   Error: "); }));

        // With "Force Output" the same page gives a result.
        m_asked.clear();
        host().action("tidy")->trigger();
        child<QCheckBox>(options(), "forceit")->setChecked(true);
        child<QPushButton>(options(), "htmltidybut")->click();
        QVERIFY(m_asked.isEmpty());
        QVERIFY(result()->Memo1()->text().contains("<td>x</td>"));
    }

    void emptyDocumentGivesTheBox()
    {
        setDocument(QString());
        host().action("tidy")->trigger();
        child<QPushButton>(options(), "PARSEXML")->click();
        QCOMPARE(m_asked, QStringList{Ttidyadv::fatalMessage()});
        QVERIFY(result()->errormemo()->lines().isEmpty());
    }

    void editorLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("withCrLf");
        QTest::addColumn<QStringList>("lines");
        QTest::addRow("empty") << "" << "" << QStringList();
        QTest::addRow("last line without a break") << "a\nb" << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::addRow("a final break opens no line") << "a\r\n" << "a\r\n" << QStringList{"a"};
        QTest::addRow("mixed breaks") << "a\rb\n\r\nc" << "a\r\nb\r\n\r\nc\r\n" << QStringList{"a", "b", "", "c"};
    }

    void editorLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, withCrLf);
        QFETCH(QStringList, lines);
        QCOMPARE(Ttidyadv::linesWithCrLf(text), withCrLf);
        QCOMPARE(Thcform::linesOf(text), lines);
    }

    void checkBoxesFeedTheComponent_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addRow("ticked") << true;
        QTest::addRow("unticked") << false;
    }

    void checkBoxesFeedTheComponent()
    {
        QFETCH(bool, ticked);
        TTidy *tidy = tools()->ATidy();
        for (const char *name : {"mkclean", "jnstyles", "jnclasses", "msword2000", "endtags", "comments",
                                 "fixdacomments", "breakforeBR", "shwarning", "forceit"})
            child<QCheckBox>(options(), name)->setChecked(ticked);
        options()->show();
        options()->ApplyTidyOptions();
        QVERIFY(!options()->isVisible());
        QCOMPARE(tidy->MakeClean(), ticked);
        QCOMPARE(tidy->JoinStyles(), ticked);
        QCOMPARE(tidy->JoinClasses(), ticked);
        QCOMPARE(tidy->Word2000(), ticked);
        QCOMPARE(tidy->MakeBare(), ticked);
        QCOMPARE(tidy->HideEndTags(), ticked);
        QCOMPARE(tidy->HideComments(), ticked);
        QCOMPARE(tidy->FixComments(), ticked);
        QCOMPARE(tidy->BreakBeforeBR(), ticked);
        QCOMPARE(tidy->ShowWarnings(), ticked);
        QCOMPARE(tidy->ForceOutput(), ticked);
    }

    void xmlOptionsWaitForAnXmlRun()
    {
        TTidy *tidy = tools()->ATidy();
        setDocument("<p>x</p>");
        QVERIFY(child<QCheckBox>(options(), "xmldec")->isChecked());
        options()->htmltidybutClick();
        QVERIFY(!tidy->XmlDecl());
        options()->PARSEXMLClick();
        QVERIFY(tidy->XmlDecl());
        QVERIFY(result()->Memo1()->text().startsWith("<?xml"));
        child<QCheckBox>(options(), "xmldec")->setChecked(false);
        options()->PARSEXHTMLClick();
        QVERIFY(tidy->XmlDecl());
    }

    void compressorWindow()
    {
        setDocument("<html>\r\n<!-- about -->\r\n\r\n<p>text</p>\r\n</html>\r\n");
        host().editor().setModified(false);
        host().action("CompressHTML1")->trigger();
        auto *hc = window().findChild<Thcform *>();
        QVERIFY(hc->isVisible());
        QCOMPARE(child<QLabel>(hc, "Label1")->text(), QString("Ready..."));
        QCOMPARE(child<PlainTextBox>(hc, "hcedit")->toPlainText(), QString("<html>\n<!-- about -->\n\n<p>text</p>\n</html>"));
        child<QPushButton>(hc, "hcbut")->click();
        QCOMPARE(child<QLabel>(hc, "Label1")->text(), QString("48 bytes reduced to 30 bytes ! Compressed to 62%"));
        QCOMPARE(child<QProgressBar>(hc, "prog")->value(), 100);
        QCOMPARE(child<PlainTextBox>(hc, "hcedit")->toPlainText(), QString("<html>\n<p>text</p>\n</html>"));
        child<QPushButton>(hc, "bsSkinButton1")->click();
        QVERIFY(!hc->isVisible());
        QCOMPARE(host().editor().text(), QString("<html>\r\n<p>text</p>\r\n</html>\r\n"));
        QVERIFY(host().editor().isModified());
    }

    // A page with its head and body joined on one line (as generators leave it), an old-style
    // commented script and a <pre>: each rule takes its own tag, comment or attribute only.
    void compressorOnJoinedPage_data()
    {
        QTest::addColumn<bool>("delspaces");
        QTest::addColumn<QStringList>("changes");   // pairs: what the compressor replaces, and by what
        const QStringList initial{"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\" />", "",
                                  "<!-- Generated by Sphinx -->", "", "<!-- body -->", "", "<!-- end body -->", "",
                                  " alt=\"Logo\"", "", "</p>\n\n<script", "</p>\n<script"};
        QTest::addRow("initial ticks") << false << initial;
        QTest::addRow("every tick") << true
                                    << initial + QStringList{"\" />", "\"/>", "\" href", "\"href", "\" type", "\"type",
                                                             "\" role", "\"role", "\" title", "\"title"};
    }

    void compressorOnJoinedPage()
    {
        QFETCH(bool, delspaces);
        QFETCH(QStringList, changes);
        QFile file(QStringLiteral(VELTRANO_SOURCE_DIR "/tests/htmltools/data/joined.html"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(file.readAll());
        QString expected = page;
        for (qsizetype i = 0; i + 1 < changes.size(); i += 2) {
            QVERIFY2(expected.contains(changes[i]), qPrintable(changes[i]));
            expected.replace(changes[i], changes[i + 1]);
        }
        TestSupport::loadBytes(host().editor(), page.toUtf8());
        host().action("CompressHTML1")->trigger();
        auto *hc = window().findChild<Thcform *>();
        child<QCheckBox>(hc, "delspaces")->setChecked(delspaces);
        child<QPushButton>(hc, "hcbut")->click();
        QCOMPARE(child<PlainTextBox>(hc, "hcedit")->toPlainText() + "\n", expected);
        const qsizetype lines = page.count('\n');
        const qsizetype after = expected.size() + expected.count('\n');
        QCOMPARE(child<QLabel>(hc, "Label1")->text(), HtmlCompressor::statusLine(page.size() + lines, after));
        child<QPushButton>(hc, "bsSkinButton1")->click();
        QCOMPARE(host().editor().text(), expected);
    }

    // "Copy && Paste" changes the document only where the compressor or the user changed the
    // text: no-break spaces, line separators, NUL characters, 8-bit bytes and the final line break
    // elsewhere keep their bytes.
    void copyAndPasteChangesOnlyWhatChanged_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("compress");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("refused");
        // Literal bytes, NULs included.
        auto raw = []<size_t N>(const char (&text)[N]) { return QByteArray(text, N - 1); };
        const QByteArray special = raw("<p>a\xc2\xa0" "b\xe2\x80\xa8" "c\0d</p>\r\n");
        QTest::addRow("untouched UTF-8 text") << special << false << "" << special << false;
        QTest::addRow("untouched 8-bit text") << QByteArray("<p>caf\xe9\xa0</p>\n") << false << ""
                                              << QByteArray("<p>caf\xe9\xa0</p>\n") << false;
        QTest::addRow("compressed: only the comment goes")
            << raw("<p>\xc2\xa0</p><!-- x -->\r\n<p>\xe2\x80\xa8\0</p>\r\n") << true << ""
            << raw("<p>\xc2\xa0</p>\r\n<p>\xe2\x80\xa8\0</p>\r\n") << false;
        QTest::addRow("typed: only the typed character comes in") << special << false << "x" << ("x" + special) << false;
        QTest::addRow("typed into 8-bit text") << QByteArray("<b>\xe9</b>\n") << false << "\u00e8"
                                               << QByteArray("\xe8<b>\xe9</b>\n") << false;
        // The omega is kept: the file is then saved as UTF-8 (after the save asks).
        QTest::addRow("8-bit text cannot hold the omega") << QByteArray("<b>\xe9</b>\n") << false << "\u03a9"
                                                          << QByteArray("\xce\xa9<b>\xc3\xa9</b>\n") << false;
    }

    void copyAndPasteChangesOnlyWhatChanged()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, compress);
        QFETCH(QString, typed);
        QFETCH(QByteArray, after);
        QFETCH(bool, refused);
        Editor *editor = &host().editor();
        TestSupport::loadBytes(*editor, before);
        host().action("CompressHTML1")->trigger();
        auto *hc = window().findChild<Thcform *>();
        auto *box = child<PlainTextBox>(hc, "hcedit");
        if (compress)
            child<QPushButton>(hc, "hcbut")->click();
        for (QChar c : typed) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &key);
        }
        child<QPushButton>(hc, "bsSkinButton1")->click();
        // The bytes the document writes to its file.
        QBuffer written;
        written.open(QIODevice::WriteOnly);
        editor->writeTo(written);
        QCOMPARE(written.data(), after);
        QCOMPARE(m_asked.size(), refused ? 1 : 0);
        QCOMPARE(hc->isVisible(), refused);
        QCOMPARE(editor->isModified(), !refused);
        hc->hide();
    }

    void copyAndPasteMarksModifiedEvenUnchanged()
    {
        setDocument("<p>x</p>");
        host().editor().setModified(false);
        host().action("CompressHTML1")->trigger();
        auto *hc = window().findChild<Thcform *>();
        hc->bsSkinButton1Click();
        QCOMPARE(host().editor().text(), QString("<p>x</p>"));
        QVERIFY(host().editor().isModified());
    }

    void tableWizard_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("border");
        QTest::addColumn<QString>("inserted");
        const QString cell = "<td>&nbsp;</td>\r\n";
        QTest::addRow("2 x 2, border 1") << 2 << 2 << 1
                                         << "<table border=1>\r\n<tr>\r\n" + cell + cell + "</tr>\r\n<tr>\r\n" + cell + cell
                                                + "</tr>\r\n</table>";
        QTest::addRow("no rows") << 0 << 3 << 0 << "<table border=0>\r\n</table>";
        QTest::addRow("no columns") << 3 << 0 << 2
                                    << "<table border=2>\r\n" + QString("<tr>\r\n</tr>\r\n").repeated(3) + "</table>";
    }

    void tableWizard()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(int, border);
        QFETCH(QString, inserted);
        setDocument(QString());
        auto *table = window().findChild<Ttableform *>();
        tools()->bsSkinButtonsBar1Sections0Items5Click();
        QVERIFY(table->isVisible());
        QVERIFY(!window().isEnabled());
        table->rows()->setValue(rows);
        table->cols()->setValue(cols);
        table->border()->setValue(border);
        child<QPushButton>(table, "bsSkinButton1")->click();
        QCOMPARE(host().editor().text(), inserted);
        QCOMPARE(host().editor().caretPosition(), host().editor().length());
        QVERIFY(!table->isVisible());
        QVERIFY(window().isEnabled());
    }

    void emptiedRowsBoxStopsAfterTheTableTag()
    {
        setDocument(QString());
        auto *table = window().findChild<Ttableform *>();
        table->show();
        table->rows()->findChild<QLineEdit *>()->clear();
        QVERIFY_THROWS_EXCEPTION(ConvertError, table->bsSkinButton1Click());
        QCOMPARE(host().editor().text(), QString("<table border=0>\r\n"));
        QVERIFY(table->isVisible());
    }

    void tablePieces()
    {
        QCOMPARE(Ttableform::tablePieces("1", 1, 1),
                 (QStringList{"<table border=1>\r", "<tr>\r", "<td>&nbsp;</td>\r", "</tr>\r", "</table>"}));
    }

    void manualList()
    {
        auto *manual = window().findChild<Tmanualform *>();
        QComboBox *combo = manual->mycombo();
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(0), QString("abs"));
        QCOMPARE(combo->itemText(1), QString("mysql_connect"));
        QCOMPARE(combo->currentIndex(), 0);
        QList<QUrl> opened;
        manual->setUrlOpener([&](const QUrl &url) { opened << url; });
        host().action("PHPManual1")->trigger();
        QVERIFY(!window().isEnabled());
        combo->setCurrentIndex(1);
        manual->bsSkinButton1Click();
        QCOMPARE(opened, QList<QUrl>{QUrl("https://www.php.net/manual/en/function.mysql-connect.php")});
        manual->hide();
        QVERIFY(window().isEnabled());
    }

    void manualAddress_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("path");
        QTest::addRow("mysql_connect") << "mysql_connect" << "/manual/en/function.mysql-connect.php";
        QTest::addRow("a slash stays in the name") << "../../x" << "/manual/en/function...%2F..%2Fx.php";
        QTest::addRow("query and fragment marks stay in the name") << "a?b#c" << "/manual/en/function.a%3Fb%23c.php";
    }

    void manualAddress()
    {
        QFETCH(QString, entry);
        QFETCH(QString, path);
        const QUrl url = Tmanualform::manualAddress(entry);
        QCOMPARE(url.host(), QString("www.php.net"));
        QVERIFY(url.query().isEmpty() && url.fragment().isEmpty());
        QCOMPARE(url.path(QUrl::FullyEncoded), path);
    }
};

QTEST_MAIN(tst_HtmlToolWindows)
#include "tst_HtmlToolWindows.moc"
