/*
 * Expands and wraps Emmet abbreviations in a real, active window and checks the text together with
 * the caret or selection. Each run gets a new host from init(); open() writes a marked text to a
 * file and opens it, keys or actions are sent, and marked() turns the result back into the same
 * notation for comparison. The Emmet library, in contrast, is loaded once for the whole process,
 * so the test of its loading has to come first. A competing Tab filter sits on the editor
 * throughout, so a typed tab in a result means that Emmet let the key go.
 */
#include "TestHost.h"
#include "TestSupport.h"
#include "completion/CompletionCommands.h"
#include "emmet/EmmetCommands.h"
#include "emmet/EmmetFields.h"
#include "emmet/EmmetLibrary.h"

#include <QKeyEvent>
#include <QStandardPaths>
#include <QTest>

namespace {

// Another key filter of the editor, installed after the commands, as the auto-correction's is:
// it takes Tab (the end of a word) and types it itself.
class TabTaker : public QObject
{
public:
    // Qt calls the filter installed last first, so this one sees Tab ahead of those installed
    // before it. The field tests pass only if Emmet still gets the key while fields are active.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type is checked first, as the cast to QKeyEvent is valid for key events alone.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Tab)
            return false;
        // Inserts the text directly instead of sending a key, which would come back through this
        // filter. The cast relies on the filter being installed on an Editor and nothing else.
        static_cast<Editor *>(watched)->InsertPlainText(QStringLiteral("\t"));
        return true;
    }
};

} // namespace

// Emmet through the window: documents opened from files (so each gets its highlighter), the
// commands by their keys, the fields by Tab.
class tst_EmmetCommands : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TestHost> m_host;
    // Replaced by init() for each run and tied to that run's host, so it must not be used after
    // cleanup() has dropped the host.
    EmmetCommands *m_emmet = nullptr;

    Editor &editor() { return m_host->editor(); }

    // Opens a file holding marked (see TestSupport::setMarked) with the caret or selection there.
    void open(const QString &name, QString marked)
    {
        // The text needs either a [ ] pair or one |. Brackets are all removed, so they cannot be
        // part of the document itself. The indexes are handed to Scintilla as byte positions, so
        // the text before the marks has to be ASCII.
        const qsizetype anchorMark = marked.indexOf('[');
        const qsizetype caretMark = marked.indexOf(anchorMark >= 0 ? ']' : '|');
        QString plain = marked;
        plain.remove('[').remove(']');
        if (anchorMark < 0)
            plain.remove(caretMark, 1);
        const QString path = TestSupport::writeFile(m_dir, name, plain.toUtf8());
        m_host->document().PerformFileOpen(path);
        // Taking out the [ moves everything behind it one to the left: in "<p>[text]</p>" the
        // marks are at 3 and 8, and the selection runs from 3 to 7.
        const qint64 caret = anchorMark >= 0 ? caretMark - 1 : caretMark;
        const qint64 anchor = anchorMark >= 0 ? anchorMark : caretMark;
        editor().SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(anchor), long(caret));
        editor().setFocus();
        // As the user sees it: the view painted (the CSS of style elements is coloured then).
        editor().viewport()->repaint();
    }
    // The text with "|" at the caret, or "[" and "]" around the selection.
    QString marked()
    {
        QString text = editor().text();
        const int from = int(editor().SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART));
        const int to = int(editor().SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
        if (from == to)
            return text.insert(from, QLatin1Char('|'));
        // The end mark goes in first; inserting at from would shift the position of to.
        return text.insert(to, QLatin1Char(']')).insert(from, QLatin1Char('['));
    }
    void expandKey() { QTest::keyClick(&editor(), Qt::Key_E, Qt::ControlModifier); }
    void tab() { QTest::keyClick(&editor(), Qt::Key_Tab); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }
    // Runs before each test function and each data row, so no text, field or responder carries
    // over from one to the next.
    void init()
    {
        m_host = std::make_unique<TestHost>();
        m_emmet = new EmmetCommands(m_host.get());
        auto *tabTaker = new TabTaker;
        // The editor owns the filter, so it goes away with the host.
        tabTaker->setParent(&editor());
        editor().installEventFilter(tabTaker);
        m_host->create();
        m_host->bsSkinMessage1().setResponder([](const QString &, SkinMessage::Kind, SkinMessage::Buttons) {
            return SkinMessage::Ok;
        });
        m_host->window().show();
        // Key clicks and focus need an active window; without this wait the first keys could be
        // lost.
        QVERIFY(QTest::qWaitForWindowActive(&m_host->window()));
    }
    void cleanup() { m_host.reset(); }

    // Runs first: the library is loaded by the first expansion, and only once.
    void libraryLoadsOnFirstUseAndMissingOneIsReported()
    {
        // Test functions run in the order they are declared. Moved behind a test that expands
        // something, this check would fail.
        QVERIFY(!EmmetLibrary::loaded());
        open("missing.html", "<p>ul>li|</p>\n");
        QTemporaryDir empty;
        // An empty folder stands for an installation without the library: the error is reported
        // and the abbreviation stays.
        m_host->setAppDir(empty.path());
        expandKey();
        QVERIFY2(m_host->lastError().startsWith("Emmet cannot be started: "), qPrintable(m_host->lastError()));
        QCOMPARE(marked(), QStringLiteral("<p>ul>li|</p>\n"));
        QVERIFY(!EmmetLibrary::loaded());
        // A failed start is not final: with the right folder set, the same key in the same
        // document now loads the library and expands.
        m_host->setAppDir(QStringLiteral(VELTRANO_APPDIR));
        expandKey();
        QVERIFY(EmmetLibrary::loaded());
        QCOMPARE(marked(), QStringLiteral("<p><ul>\n\t<li>|</li>\n</ul></p>\n"));
    }

    // Each row opens before, types typed, expands and compares with after, then presses Tab and
    // compares with afterTab. Where nothing may be expanded, after equals the text as typed and
    // Tab puts in a plain tab character.
    void expandsWhereTheLexerAllows_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("afterTab");
        // The first of the three items holds the caret and Tab moves it to the second. The new
        // lines repeat the two spaces of the abbreviation's line before their own tab.
        QTest::addRow("list in a page, indented like its line")
            << "page.html" << "<body>\n  ul>li.item*3|\n</body>\n" << ""
            << "<body>\n  <ul>\n  \t<li class=\"item\">|</li>\n  \t<li class=\"item\"></li>\n  \t<li class=\"item\"></li>\n  </ul>\n</body>\n"
            << "<body>\n  <ul>\n  \t<li class=\"item\"></li>\n  \t<li class=\"item\">|</li>\n  \t<li class=\"item\"></li>\n  </ul>\n</body>\n";
        // The one stop is at the end, so no fields stay active and the following Tab is typed.
        QTest::addRow("margin in a CSS file")
            << "site.css" << "body {\n\tm10|\n}\n" << "" << "body {\n\tmargin: 10px;|\n}\n" << "body {\n\tmargin: 10px;\t|\n}\n";
        // Again a single stop, so Tab is typed here too and replaces the selected #000.
        QTest::addRow("placeholder of a CSS field selected")
            << "site.css" << "a { c| }" << "" << "a { color: [#000]; }" << "a { color: \t|; }";
        QTest::addRow("margin in a page's style element")
            << "page.html" << "<html><head><style>\nbody {\n  m10|\n}\n</style></head></html>\n" << ""
            << "<html><head><style>\nbody {\n  margin: 10px;|\n}\n</style></head></html>\n"
            << "<html><head><style>\nbody {\n  margin: 10px;\t|\n}\n</style></head></html>\n";
        // The abbreviation is typed after open() has painted the view, so that painting cannot
        // have coloured it yet.
        QTest::addRow("margin typed into a painted style element")
            << "page.html" << "<style>\nbody {\n  |\n}\n</style>\n" << "m10"
            << "<style>\nbody {\n  margin: 10px;|\n}\n</style>\n" << "<style>\nbody {\n  margin: 10px;\t|\n}\n</style>\n";
        // This gives two stops, the href value and the link's content; Tab goes from one to the
        // other.
        QTest::addRow("HTML part of a PHP document")
            << "index.php" << "<?php $title = 'x'; ?>\n<div>|</div>\n" << "a" << "<?php $title = 'x'; ?>\n<div><a href=\"|\"></a></div>\n"
            << "<?php $title = 'x'; ?>\n<div><a href=\"\">|</a></div>\n";
        QTest::addRow("PHP code stays as typed")
            << "index.php" << "<p><?php\n$x = 1; ul>li.item*3|\n?></p>\n" << "" << "<p><?php\n$x = 1; ul>li.item*3|\n?></p>\n"
            << "<p><?php\n$x = 1; ul>li.item*3\t|\n?></p>\n";
        QTest::addRow("PHP string stays as typed")
            << "index.php" << "<?php echo 'ul>li|'; ?>" << "" << "<?php echo 'ul>li|'; ?>" << "<?php echo 'ul>li\t|'; ?>";
        QTest::addRow("HTML comment stays as typed")
            << "page.html" << "<!-- ul>li| -->" << "" << "<!-- ul>li| -->" << "<!-- ul>li\t| -->";
        QTest::addRow("CSS comment in a style element stays as typed")
            << "page.html" << "<style>/* m10| */</style>" << "" << "<style>/* m10| */</style>" << "<style>/* m10\t| */</style>";
        QTest::addRow("CSS string stays as typed")
            << "site.css" << "a { content: \"m10|\" }" << "" << "a { content: \"m10|\" }" << "a { content: \"m10\t|\" }";
        QTest::addRow("script stays as typed")
            << "page.html" << "<script>\nvar a = b|\n</script>" << "" << "<script>\nvar a = b|\n</script>" << "<script>\nvar a = b\t|\n</script>";
    }
    void expandsWhereTheLexerAllows()
    {
        QFETCH(QString, file);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(QString, afterTab);
        open(file, before);
        QTest::keyClicks(&editor(), typed);
        expandKey();
        QCOMPARE(marked(), after);
        tab();
        QCOMPARE(marked(), afterTab);
        // Declining to expand is silent: the rows that stay as typed must not report an error
        // either.
        QVERIFY(m_host->lastError().isEmpty());
    }

    // The end of a big page, reached by Ctrl+End, is styled without the text before it.
    void expandsAtTheEndOfABigPage_data()
    {
        QTest::addColumn<QString>("tail");
        QTest::addColumn<QString>("after");
        QTest::addRow("HTML") << "<div>ul>li|" << "<div><ul>\n\t<li>|</li>\n</ul>";
        QTest::addRow("PHP") << "<?php\nul>li|" << "<?php\nul>li|";
    }
    void expandsAtTheEndOfABigPage()
    {
        QFETCH(QString, tail);
        QFETCH(QString, after);
        // 29 characters a line, so about 2.9 million in all.
        const QString page = QStringLiteral("<p>Some text <b>here</b></p>\n").repeated(100000);
        open("big.html", page + "|");
        QTest::keyClick(&editor(), Qt::Key_End, Qt::ControlModifier);
        editor().viewport()->repaint();
        // chopped(1) drops the | mark, which in these rows is the last character.
        editor().InsertPlainText(tail.chopped(1));
        expandKey();
        // Compares just what follows the page. The PHP row must stay unexpanded although its
        // opening tag was inserted a moment before.
        QCOMPARE(marked().mid(page.size()), after);
    }

    void fieldsFollowTypingAndEndWithTheLast()
    {
        open("page.html", "<p>\n    a|\n</p>");
        expandKey();
        QCOMPARE(marked(), QStringLiteral("<p>\n    <a href=\"|\"></a>\n</p>"));
        QTest::keyClicks(&editor(), "x.html");
        tab();
        QTest::keyClicks(&editor(), "link");
        QCOMPARE(marked(), QStringLiteral("<p>\n    <a href=\"x.html\">link|</a>\n</p>"));
        // The content is the last field, and with it the fields are over even though the caret is
        // still inside. The next Tab is therefore typed.
        QVERIFY(!m_emmet->fields().active());
        tab();
        QCOMPARE(marked(), QStringLiteral("<p>\n    <a href=\"x.html\">link\t|</a>\n</p>"));
    }

    void anOpenCompletionListKeepsTab()
    {
        auto *completion = new CompletionCommands(m_host.get());
        // init() has already called create(), so it is called again now that the completion
        // commands have been added.
        m_host->create();
        open("page.html", "ul>li*2|\n");
        expandKey();
        const EmmetFields::Range first = m_emmet->fields().current();
        QTest::keyClicks(&editor(), "<");
        QCOMPARE(completion->openList(), CompletionCommands::List::Tags);
        tab();
        QVERIFY(m_emmet->fields().active());
        // The start alone is compared, because the typed text may make the field longer. An
        // unchanged start means that Tab went to the list and did not move on to the second item.
        QCOMPARE(m_emmet->fields().current().start, first.start);
    }

    void escapeOrTypingElsewhereEndsTheFields()
    {
        open("page.html", "ul>li*3|\n");
        expandKey();
        QVERIFY(m_emmet->fields().active());
        QTest::keyClick(&editor(), Qt::Key_Escape);
        QVERIFY(!m_emmet->fields().active());
        tab();
        QCOMPARE(marked(), QStringLiteral("<ul>\n\t<li>\t|</li>\n\t<li></li>\n\t<li></li>\n</ul>\n"));

        open("page.html", "ul>li*3|\n");
        expandKey();
        // The text ends with a line break, so Ctrl+End puts the caret on an empty last line,
        // outside all three items, and the x typed there ends the fields.
        QTest::keyClick(&editor(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(&editor(), "x");
        QVERIFY(!m_emmet->fields().active());
        tab();
        QCOMPARE(marked(), QStringLiteral("<ul>\n\t<li></li>\n\t<li></li>\n\t<li></li>\n</ul>\nx\t|"));
    }

    void expansionIsOneUndoStep()
    {
        open("page.html", "<body>\n\tul>li.item*3|\n</body>");
        expandKey();
        QVERIFY(editor().text().contains("<li class=\"item\">"));
        QTest::keyClick(&editor(), Qt::Key_Z, Qt::ControlModifier);
        // One undo brings back both the abbreviation and the caret behind it. The fields must end
        // as well, since the text they pointed into is gone.
        QCOMPARE(marked(), QStringLiteral("<body>\n\tul>li.item*3|\n</body>"));
        QVERIFY(!m_emmet->fields().active());
        tab();
        QCOMPARE(editor().text(), QStringLiteral("<body>\n\tul>li.item*3\t\n</body>"));
    }

    // The column asked tells whether the input box should appear at all: inside PHP code the
    // command gives up before asking.
    void wrapsTheSelection_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("asked");
        // With li* each selected line becomes an item of its own, and the spaces before About do
        // not end up in it.
        QTest::addRow("lines into list items")
            << "page.html" << "<body>\n  [Home\n  About]\n</body>" << "ul>li*"
            << "<body>\n  <ul>\n  \t<li>Home</li>\n  \t<li>About</li>\n  </ul>|\n</body>" << true;
        QTest::addRow("a tag into a link in a PHP document")
            << "index.php" << "<?php ?>\n<p>[<b>Hi</b>]</p>" << "a" << "<?php ?>\n<p><a href=\"\"><b>Hi</b></a>|</p>" << true;
        // Without a selection the line's text is wrapped, but its leading tab stays outside the
        // new element.
        QTest::addRow("the caret's line without a selection")
            << "page.html" << "<body>\n\tHello|\n</body>" << "p.note"
            << "<body>\n\t<p class=\"note\">Hello</p>|\n</body>" << true;
        QTest::addRow("PHP code is not wrapped")
            << "index.php" << "<?php [echo 1;] ?>" << "div" << "<?php [echo 1;] ?>" << false;
    }
    void wrapsTheSelection()
    {
        QFETCH(QString, file);
        QFETCH(QString, before);
        QFETCH(QString, abbreviation);
        bool wasAsked = false;
        m_host->bsSkinInputDialog1().setResponder([&](const QString &caption, const QString &, QString &value) {
            wasAsked = true;
            value = abbreviation;
            // A wrong caption counts as a cancelled box, which leaves the text unwrapped and makes
            // the comparison with after fail.
            return caption == QStringLiteral("Wrap with Emmet Abbreviation");
        });
        QFETCH(QString, after);
        QFETCH(bool, asked);
        open(file, before);
        m_host->action("EmmetWrapWithAbbreviation")->trigger();
        QCOMPARE(wasAsked, asked);
        QCOMPARE(marked(), after);
        QVERIFY(m_host->lastError().isEmpty());
        if (asked) {
            // Wrapping is a single undo step too. The marks are taken out of a copy of before, as
            // the editor's text has none.
            QTest::keyClick(&editor(), Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(editor().text(), QString(before).remove('[').remove(']').remove('|'));
        }
    }

    void wrongAbbreviationIsReportedAndTextKept()
    {
        m_host->bsSkinInputDialog1().setResponder([](const QString &, const QString &, QString &value) {
            // The closing bracket has no opening one, so the abbreviation cannot be parsed. The
            // error must quote it, and both the text and the selection must survive.
            value = QStringLiteral("a)");
            return true;
        });
        open("page.html", "<p>[text]</p>");
        m_host->action("EmmetWrapWithAbbreviation")->trigger();
        QVERIFY2(m_host->lastError().startsWith("The abbreviation \"a)\" cannot be expanded: "), qPrintable(m_host->lastError()));
        QCOMPARE(marked(), QStringLiteral("<p>[text]</p>"));
    }
};

QTEST_MAIN(tst_EmmetCommands)
#include "tst_EmmetCommands.moc"
