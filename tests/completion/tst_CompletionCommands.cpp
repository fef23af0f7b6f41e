/*
 * Drives the completion commands through real key events in a shown window and checks three
 * results: which list is open, what the hint marks bold, and the text with the caret written as
 * "|". The data folder is written once for the class, while host and commands are built anew for
 * each test and each data row, so no list or hint carries over. A test puts text and caret in
 * place first, then sends keys or triggers a menu action, then reads the state back. Tests that
 * need other data point the host at another folder and load again before typing.
 */
#include "TestHost.h"
#include "TestSupport.h"
#include "completion/CompletionCommands.h"

#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

namespace {

// Small data files: the rules of the aids, not the size of the real lists.
void writeData(const QTemporaryDir &dir)
{
    QDir(dir.path()).mkpath(QStringLiteral("data"));
    // The two function files name the same five functions in the same order. Just strlen and
    // str_replace start with "str", and the counts of 2 and 1 in the tests below depend on that,
    // so another "str" function here would break them.
    TestSupport::writeFile(dir, "data/functions_lite.dat", "strlen\nstr_replace\nsubstr\ntrim\nprintf\n");
    TestSupport::writeFile(dir, "data/functions_full.dat",
                           "strlen(string $string)\n"
                           "str_replace(array|string $search, array|string $replace, array|string $subject, &$count = null)\n"
                           "substr(string $string, int $offset, ?int $length = null)\n"
                           "trim(string $string, string $characters = \" \\n\")\n"
                           "printf(string $format, mixed ...$values)\n");
    TestSupport::writeFile(dir, "data/variables.dat", "$_GET\n$_POST\n");
    // Attributes are grouped under a "[tag]" header. This file gives the texts that are shown, the
    // next one the texts put into the document.
    TestSupport::writeFile(dir, "data/withintags.dat", "[img]\nsrc\nalt\nwidth\n[a]\nhref\n");
    // The header is "[IMG]" here and "[img]" above, so the attribute tests on an img tag also need
    // the two files to be matched without regard to case.
    TestSupport::writeFile(dir, "data/withintagsinsert.dat", "[IMG]\nsrc\nalt\nwidth\n[a]\nhref\n");
    // Tags named here get a closing tag after ">". br and img are left out on purpose of the tests
    // that expect none.
    TestSupport::writeFile(dir, "data/dbltag.dat", "table\nb\np\n");
    // An entry is a name line followed by body lines that start with "=", and a blank line parts
    // two entries. The "=\t" line stands for a body line that holds just a tab, and a "|" in the
    // body says where the caret goes.
    TestSupport::writeFile(dir, "SynAC.txt", "for\n=for ($i = 0; $i < |; $i++) {\n=\t\n=}\n\n"
                                             "call\n=f(|a|, |)\n");
}

} // namespace

// Qt Test calls the private slots by itself: init() and cleanup() surround each run, and a slot
// ending in _data supplies the rows for the slot of the same name.
class tst_CompletionCommands : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Sole owner of the host; cleanup() resets it, so nothing taken from it may be kept across
    // tests.
    std::unique_ptr<TestHost> m_host;
    // A plain pointer that this class does not delete. init() replaces it for each run, so it is
    // to be used between init() and cleanup().
    CompletionCommands *m_completion = nullptr;

    Editor &editor() { return m_host->editor(); }
    // Places text and caret in one step without typing, so that no list opens on the way; what a
    // test wants typed goes through type().
    void start(const QString &marked)
    {
        TestSupport::setMarked(editor(), marked);
        editor().setFocus();
        // Each check of functionListAttached() in this class comes after a tick(), here or in the
        // test itself, once the caret has been moved.
        m_host->tick();
    }
    // The reverse of start(): puts a bar at the caret, so that one comparison covers both the text
    // and the caret.
    QString marked()
    {
        QString text = editor().text();
        // Scintilla counts bytes and QString counts UTF-16 units. The two agree as long as the
        // text before the caret is ASCII, which new test texts have to respect.
        text.insert(int(editor().SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)), QLatin1Char('|'));
        return text;
    }
    // Sends one key event per character, so lists and hint react after each one as they do for a
    // user.
    void type(const QString &keys) { QTest::keyClicks(&editor(), keys); }

private slots:
    void initTestCase()
    {
        // Test mode moves the writable standard locations to separate folders, and has to be on
        // before a host asks for one of them.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        writeData(m_dir);
    }
    void init()
    {
        m_host = std::make_unique<TestHost>();
        // The folder is set before the commands are built and before create(), so the first load
        // already finds the small data files.
        m_host->setAppDir(m_dir.path());
        m_completion = new CompletionCommands(m_host.get());
        m_host->create();
        m_host->window().show();
        // Key events and focus need an active window; without the wait the first keys of a test
        // could be lost.
        QVERIFY(QTest::qWaitForWindowActive(&m_host->window()));
    }
    void cleanup()
    {
        // Qt Test calls this after a failed test too, so the next one still starts from a new
        // host.
        m_host.reset();
    }

    // "str" leaves two functions, "_" narrows them to str_replace, and Return replaces the typed
    // part. The list shows whole signatures but inserts the bare name.
    void functionListFiltersAndCompletes()
    {
        start("<?php $x = str|");
        QVERIFY(m_completion->functionListAttached());
        QTest::keyClick(&editor(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(m_completion->openList(), CompletionCommands::List::Functions);
        QCOMPARE(m_completion->popup()->shownTexts(),
                 (QStringList{"function strlen(string $string)",
                              "function str_replace(array|string $search, array|string $replace, array|string $subject, &$count = null)"}));
        type("_");
        QCOMPARE(m_completion->popup()->visibleCount(), 1);
        QTest::keyClick(&editor(), Qt::Key_Return);
        QCOMPARE(m_completion->openList(), CompletionCommands::List::None);
        QCOMPARE(marked(), QStringLiteral("<?php $x = str_replace|"));
    }

    void variablesAreListed()
    {
        start("<?php echo $_P|");
        m_host->action("CompletionProposal1")->trigger();
        // The shown text and the inserted one differ here as well: the entry reads " Variable
        // $_POST", while "$_P" in the text becomes "$_POST".
        QCOMPARE(m_completion->popup()->shownTexts(), QStringList{" Variable $_POST"});
        QTest::keyClick(&editor(), Qt::Key_Return);
        QCOMPARE(marked(), QStringLiteral("<?php echo $_POST|"));
    }

    // The "?>" before the caret ends PHP, so Ctrl+Space finds no function list to open although
    // "str" would match two entries; "<" opens the tags instead.
    void outsidePhpTheTagListInstead()
    {
        start("<p>text ?> str|");
        QVERIFY(!m_completion->functionListAttached());
        QTest::keyClick(&editor(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(m_completion->openList(), CompletionCommands::List::None);
        type("<");
        QCOMPARE(m_completion->openList(), CompletionCommands::List::Tags);
        // The small data files hold no tag list, so this count does not depend on them.
        // tst_CompletionData expects the same 94 entries, with "<?" last, from
        // CompletionLists::tags().
        QCOMPARE(m_completion->popup()->visibleCount(), 94);
        QCOMPARE(m_completion->popup()->shownTexts().constFirst(), QStringLiteral("<a>"));
        QCOMPARE(m_completion->popup()->shownTexts().constLast(), QStringLiteral("<?"));
    }

    void parameterHintFollowsCommas()
    {
        start("<?php\n$s = str_replace|");
        type("(");
        // The pointer is kept for the whole test: ")" hides the hint, and the same object is
        // expected to show again later.
        ParameterHint *hint = m_completion->hint();
        QVERIFY(hint && hint->isVisible());
        QCOMPARE(hint->functionName(), QStringLiteral("str_replace"));
        // Split at the commas, the signature gives $search, $replace, $subject and &$count = null;
        // the "|" inside the types separates nothing.
        QCOMPARE(hint->parameters().size(), 4);
        QCOMPARE(hint->boldParameter(), 0);
        type("'a',");
        QCOMPARE(hint->boldParameter(), 1);
        // The comma inside trim( ) belongs to the inner call. Of the two commas typed here just
        // the last counts for str_replace, so the bold parameter moves from 1 to 2, not to 3.
        type(" trim($x, 'y'), ");
        QCOMPARE(hint->boldParameter(), 2);
        type("$t)");
        QVERIFY(!hint->isVisible());
        // Ctrl+Shift+Space asks again where the caret stands.
        editor().SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 23ul);   // right after "("
        // Position 23 is 6 for the first line with its break, 16 for "$s = str_replace" and 1 for
        // "(". No comma stands between the bracket and the caret, so parameter 0 is bold again.
        QTest::keyClick(&editor(), Qt::Key_Space, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->boldParameter(), 0);
        QCOMPARE(hint->text().count(QStringLiteral("<b>")), 1);
    }

    void variadicStaysBold()
    {
        start("<?php printf|");
        // Three commas would point at parameter 3, but printf has just $format and ...$values. The
        // variadic one takes all further arguments, so index 1 stays bold.
        type("('%d %d', 1, 2, ");
        QCOMPARE(m_completion->hint()->boldParameter(), 1);
    }

    // A "?>" that PHP reads as text does not end PHP: the lists follow the highlighter's reading
    // of a real file (the string is WordPress's formatting.php, line 481).
    void markInsideCodeKeepsPhp_data()
    {
        // The code in "before" goes between a function's first line and "$s = str"; "php" tells
        // whether that last "str" is still PHP code.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("php");
        QTest::addRow("?> in a single-quoted string")
            << QByteArray("\t$text = preg_replace( '|<br\\s*/?>\\s*<br\\s*/?>|', \"\\n\\n\", $text );\n") << true;
        QTest::addRow("?> in a double-quoted string") << QByteArray("\t$a = \"?>\";\n") << true;
        QTest::addRow("?> in a block comment") << QByteArray("\t/* ends with ?> */\n") << true;
        QTest::addRow("?> in a heredoc") << QByteArray("\t$h = <<<EOT\n?>\nEOT;\n") << true;
        // PHP itself leaves code at a "?>" in a one-line comment.
        QTest::addRow("?> in a line comment") << QByteArray("\t// ends ?> here\n") << false;
        QTest::addRow("?> closing the block") << QByteArray("?>\n<p>\n") << false;
    }
    void markInsideCodeKeepsPhp()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, php);
        QTemporaryDir dir;
        // The text ends in "str", so the end of the document is also the caret position under
        // test. It is opened as a .php file from disk instead of being set by start().
        const QString file = TestSupport::writeFile(dir, "formatting.php",
            "<?php\nfunction wpautop( $text, $br = true ) {\n" + before + "\t$s = str");
        m_host->document().PerformFileOpen(file);
        editor().setFocus();
        // First at the end of "<?php": the text is lexed in steps, each from a line start.
        editor().SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 5ul);
        m_host->tick();
        QVERIFY(m_completion->functionListAttached());
        // Jumps over all of "before" at once, so the state at the end depends on the text in
        // between being read correctly.
        editor().SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        m_host->tick();
        QCOMPARE(m_completion->functionListAttached(), php);
        QTest::keyClick(&editor(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(m_completion->openList() == CompletionCommands::List::Functions, php);
        // The remaining checks need the open function list, so rows that have left PHP end here.
        if (!php)
            return;
        QCOMPARE(m_completion->popup()->visibleCount(), 2);
        // "len" turns "str" into "strlen" and the bracket then opens its hint, which shows that
        // typing still works after the jump.
        type("len(");
        QVERIFY(m_completion->hint() && m_completion->hint()->isVisible());
        QCOMPARE(m_completion->hint()->functionName(), QStringLiteral("strlen"));
    }

    void closingTag_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addRow("double tag") << "<p>|" << "<p><table>|</table>";
        // The closing tag copies the name as it was typed, in capitals, and leaves the attributes
        // out.
        QTest::addRow("double tag, any case, attributes") << "x <TABLE border=1|" << "x <TABLE border=1>|</TABLE>";
        QTest::addRow("single tag") << "<br|" << "<br>|";
        QTest::addRow("closing tag") << "<b>x</b|" << "<b>x</b>|";
        QTest::addRow("outside a tag") << "a|" << "a>|";
    }
    void closingTag()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        // This row types its tag, which opens the tag list. Escape closes it, so that ">" is
        // handled as plain typing and not as a choice from the list; the other rows set their text
        // directly and open none.
        if (before == QLatin1String("<p>|")) {
            start(before);
            type("<table");
            QTest::keyClick(&editor(), Qt::Key_Escape);
        } else {
            start(before);
        }
        type(">");
        QCOMPARE(marked(), after);
    }

    void tagListCompletes_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        // Tab chooses the entry and is used up by that, while ">" and space choose it and are
        // typed as well.
        QTest::addRow("Tab") << "<ta\t" << "<table|";
        QTest::addRow("> adds the closing tag") << "<ta>" << "<table>|</table>";
        QTest::addRow("> after a single tag") << "<im>" << "<img>|";
        QTest::addRow("space adds none") << "<tab " << "<table |";
        // Here the space follows "<" with no letter of a name, so it has to close the list without
        // choosing its first entry.
        QTest::addRow("a lone < with a space is text") << "a < b" << "a < b|";
    }
    void tagListCompletes()
    {
        QFETCH(QString, keys);
        QFETCH(QString, after);
        start("|");
        type(keys);
        QCOMPARE(marked(), after);
        // Compares with the tag list alone, because the space after "<table" may bring up another
        // list.
        QCOMPARE(m_completion->openList() == CompletionCommands::List::Tags, false);
    }

    void attributeList()
    {
        start("<p>|");
        type("<img");
        // With the tag list still open the space would choose an entry; after Escape it starts an
        // attribute.
        QTest::keyClick(&editor(), Qt::Key_Escape);
        type(" ");
        QCOMPARE(m_completion->openList(), CompletionCommands::List::Attributes);
        QCOMPARE(m_completion->popup()->shownTexts(), (QStringList{"src", "alt", "width"}));
        // "a" leaves alt, the one img attribute beginning with it, and "=" takes the choice and is
        // typed too.
        type("a=");
        QCOMPARE(marked(), QStringLiteral("<p><img alt=|"));
        // A space outside any tag detaches the list.
        editor().SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        type("\"x\">text ");
        QVERIFY(!m_completion->attributeListAttached());
        QCOMPARE(m_completion->openList(), CompletionCommands::List::None);
        // Alt+Space in a tag the caret was put in.
        start("<a |>");
        QTest::keyClick(&editor(), Qt::Key_Space, Qt::AltModifier);
        QCOMPARE(m_completion->popup()->shownTexts(), QStringList{"href"});
        // The caret stands right behind the tag name with no space between, and the menu item
        // still finds the attributes of a.
        start("<a|");
        m_host->action("AttributeList1")->trigger();
        QCOMPARE(m_completion->popup()->shownTexts(), QStringList{"href"});
    }

    void abbreviationExpands()
    {
        start("<?php\n\t  for|");
        // At width 8 the tab and two spaces put the word at column 10, which the expected text
        // below repeats on each new line.
        editor().setTabWidth(8);
        QTest::keyClick(&editor(), Qt::Key_Space, Qt::ShiftModifier);
        // Indented to the word's column (a tab, then two spaces), in the document's line breaks.
        QCOMPARE(marked(), QStringLiteral("<?php\n\t  for ($i = 0; $i < |; $i++) {\r\n\t  \t\r\n\t  }"));
        // One undo has to take back the whole expansion and return the typed word, so the change
        // must form a single undo step.
        editor().undo();
        QCOMPARE(marked().remove('|'), QStringLiteral("<?php\n\t  for"));
    }

    // The body "f(|a|, |)" has three bars. The last one becomes the caret and the first two stay
    // as text. The bracket before "call" also shows that the word is looked up without it.
    void abbreviationCaretAtTheLastBar()
    {
        start("x = (call|");
        QTest::keyClick(&editor(), Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(marked(), QStringLiteral("x = (f(|a|, |)"));
    }

    // The key is used up even when no entry matches: not even a space is typed.
    void unknownAbbreviationTypesNothing()
    {
        start("nothing|");
        QTest::keyClick(&editor(), Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(marked(), QStringLiteral("nothing|"));
    }

    void shiftSpaceInAnotherTextBoxIsASpace()
    {
        auto *box = new QLineEdit(&m_host->window());
        box->show();
        box->setFocus();
        // "for" is a known abbreviation, so catching the key for the whole window would show up
        // here as an expansion or a missing space.
        QTest::keyClicks(box, "for");
        QTest::keyClick(box, Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(box->text(), QStringLiteral("for "));
    }

    void unequalDataFilesPairOnlyWhatBothHold()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("data");
        TestSupport::writeFile(dir, "data/functions_lite.dat", "strlen\nstr_replace\nsubstr\n");
        TestSupport::writeFile(dir, "data/functions_full.dat", "strlen(string $string)\n");
        TestSupport::writeFile(dir, "data/withintags.dat", "[img]\nsrc\nalt\nwidth\n");
        TestSupport::writeFile(dir, "data/withintagsinsert.dat", "[img]\nsrc\n");
        m_host->setAppDir(dir.path());
        // init() has already loaded the full set, so the lists must be read again after the folder
        // changes.
        m_completion->LoadCP();
        start("<?php s|");
        QTest::keyClick(&editor(), Qt::Key_Space, Qt::ControlModifier);
        // All three names begin with "s", but just strlen has a signature line.
        QCOMPARE(m_completion->popup()->shownTexts(), QStringList{"function strlen(string $string)"});
        QCOMPARE(m_completion->lists().FunctionParams().size(), 1);
        type("ubstr(");
        // Without a signature substr has no hint. The hint may also not have been made yet, so the
        // null test comes first.
        QVERIFY(!m_completion->hint() || !m_completion->hint()->isVisible());
        start("<img|");
        type(" ");
        QCOMPARE(m_completion->popup()->shownTexts(), QStringList{"src"});
    }

    void missingDataFiles()
    {
        QTemporaryDir dir;
        m_host->setAppDir(dir.path());
        m_completion->LoadCP();
        // Asks for completion with every list empty, which must do nothing and not crash.
        m_completion->Complete();
        start("<?php s|");
        QTest::keyClick(&editor(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(m_completion->openList(), CompletionCommands::List::None);
        start("<table|");
        // No file says that table needs a closing tag, so ">" adds none, and the space after it is
        // plain text.
        type("> ");
        QCOMPARE(marked(), QStringLiteral("<table> |"));
        QCOMPARE(m_completion->abbreviations().size(), 0);
    }

    void customizeOpensTheUsersCopy()
    {
        const QString own = UserData::dir() + QStringLiteral("/SynAC.txt");
        // Starts without a user's copy, so the action has to make one, and its text must begin
        // with the first entry of the supplied file. A failed check leaves the test early and
        // skips the removal at its end; this one makes up for it.
        QFile::remove(own);
        m_host->action("CustomizeAutoCompletion1")->trigger();
        QCOMPARE(m_host->document().FileName(), own);
        QVERIFY(editor().text().startsWith(QStringLiteral("for\n")) || editor().text().startsWith(QStringLiteral("for\r\n")));
        // The user's edits take effect on Update Completion Engines.
        QFile file(own);
        QVERIFY(file.open(QIODevice::Append));
        // The leading line break gives the blank line that separates the new entry from the one
        // before.
        file.write("\nmine\n=my own|\n");
        file.close();
        // Leaves the opened file, so that start() below fills a new document instead of
        // overwriting the text of SynAC.txt in the editor.
        m_host->document().FileNew();
        m_host->action("UpdateCompletionEngines1")->trigger();
        start("mine|");
        QTest::keyClick(&editor(), Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(marked(), QStringLiteral("my own|"));
        QFile::remove(own);
    }

    void menuItemsNameTheKeys_data()
    {
        // "name" finds the action, and "key" must match the menu text literally, including the
        // order "Shift+Ctrl".
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("key");
        QTest::addRow("list") << "CompletionProposal1" << "Ctrl+Space";
        QTest::addRow("hint") << "ParameterHint1" << "Shift+Ctrl+Space";
        QTest::addRow("attributes") << "AttributeList1" << "Alt+Space";
        QTest::addRow("abbreviations") << "ExpandAbbreviation1" << "Shift+Space";
    }
    void menuItemsNameTheKeys()
    {
        QFETCH(QString, name);
        QFETCH(QString, key);
        QAction *action = m_host->action(name);
        QVERIFY(action);
        QVERIFY(m_host->menu("Tools")->actions().contains(action));
        // Qt shows what follows a tab in a menu text in the shortcut column, so the key is visible
        // there without being registered.
        QVERIFY(action->text().endsWith(QLatin1Char('\t') + key));
        // The key itself stays the editor's: no window shortcut takes it from other text boxes.
        QVERIFY(action->shortcut().isEmpty());
    }
};

QTEST_MAIN(tst_CompletionCommands)
#include "tst_CompletionCommands.moc"
