/*
 * Triggers the snippet commands by name through a test host and compares the editor's text,
 * selection and caret with what is expected. Expected results come from two sources: a small model
 * of the marker rules run over the whole catalogue, and literal rows that pin down chosen texts
 * and positions. Further tests cover the menus, tool buttons and shortcuts, and the commands whose
 * result depends on the document. One host and its editor serve the entire run, so tests that edit
 * begin with reset, and those that install a message responder take it out again.
 */
#include "base/SkinMessage.h"
#include "document/Document.h"
#include "editing/Editor.h"
#include "toolpanel/SnippetCatalogue.h"
#include "toolpanel/SnippetCommands.h"
#include "settings/RegistryStore.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include "TestHost.h"

namespace {

// What the marker rules predict for a run of insertions into a text: the text and the selection
// as character indexes (a line break counts two), the caret at the selection's start.
struct Prediction
{
    QString text;
    qint64 start = 0;
    qint64 end = 0;
    // While off, templates lose a final semicolon; while on, they keep it.
    bool pvir = false;

    // Works like typing over a selection: the chosen range goes, the new text takes its place and
    // the caret ends up behind it. The length is taken after line breaks are widened, so a lone LF
    // moves the caret by two.
    void replaceSelection(QString inserted)
    {
        // The editor turns every CR, LF and CR LF into its CR LF.
        inserted.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral("\r\n"));
        text.replace(int(start), int(end - start), inserted);
        start = end = start + inserted.size();
    }

    // A plain step has no markers: a bar or a final semicolon in it is inserted as it stands.
    void plain(const QString &inserted) { replaceSelection(inserted); }

    // Up to two bars mark the selection. In "if (|condition|)" the first bar sits at index 4, so
    // p1 is 5; with that bar gone the second is found at 13, so p2 is 14, and the selection
    // becomes 4 to 13 counted from the insertion point. Further bars stay in the text.
    void templ(QString t)
    {
        const qint64 a = start;
        // Removes the next bar and returns its index plus one, which leaves 0 free to mean that
        // there was none.
        const auto takeBar = [&t]() -> qint64 {
            const int at = int(t.indexOf(QLatin1Char('|')));
            if (at < 0)
                return 0;
            t.remove(at, 1);
            return at + 1;
        };
        // The order matters: the second position is measured after the first bar has gone, so both
        // are indexes into the text without its markers.
        const qint64 p1 = takeBar();
        const qint64 p2 = takeBar();
        // Looks at the last character alone, after the bars are out, so a semicolon followed by a
        // line break stays.
        if (!pvir && t.endsWith(QLatin1Char(';')))
            t.chop(1);
        replaceSelection(t);
        // A single bar places the caret; with none, it stays behind the insertion, where
        // replaceSelection left it.
        if (p1 > 0)
            start = end = a + p1 - 1;
        // Moves the end alone, turning the caret set above into a selection. A second bar implies
        // a first.
        if (p2 > 0)
            end = a + p2 - 1;
    }
};

} // namespace

// The snippet menus as a user meets them: every command's text, selection and caret, the menus
// and tool buttons they ask for, the commands that read the document first, and the page
// skeletons with their save prompt. Where the main window places them is its own test's.
class tst_SnippetCatalogue : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHost> m_host;

    // Gives a test its starting point on the shared editor. The caret goes to 0 after the text is
    // set, which matches the start of a fresh Prediction.
    Editor *reset(const QString &text = {}, bool pvir = false)
    {
        Editor *editor = &m_host->editor();
        editor->setText(text);
        editor->setPvir(pvir);
        editor->setSelStart(0);
        return editor;
    }

    // The check keeps a mistyped name from becoming a null call. A failure leaves this helper
    // alone; the test goes on and fails at its comparisons too.
    void trigger(const QString &name)
    {
        QAction *action = m_host->action(name);
        QVERIFY2(action, qPrintable(name));
        action->trigger();
    }

    // Turns the caret's position into a character index, so that it can be compared with selStart.
    qint64 caret() const { return m_host->editor().charIndexFromPosition(m_host->editor().caretPosition()); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // An old settings file is removed before the store is first used here, so values from an
        // earlier run don't reach the tests.
        QFile::remove(RegistryStore::defaultFilePath());
        RegistryStore::instance().setCheckInterval(0);
        m_host = std::make_unique<TestHost>();
        new SnippetCommands(m_host.get());
    }

    void cleanupTestCase() { m_host.reset(); }

    void everyEntry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pvir");
        // Rows are made from the catalogue itself, two for each entry, so a new snippet is tested
        // without a change here.
        for (const SnippetEntry &entry : SnippetCatalogue::entries()) {
            for (bool pvir : {false, true})
                QTest::addRow("%s, pvir %s", entry.name, pvir ? "on" : "off") << QString::fromLatin1(entry.name) << pvir;
        }
    }

    // Each command on an empty document leaves what the marker rules predict, and one Undo
    // takes all of its insertions back.
    void everyEntry()
    {
        QFETCH(QString, name);
        QFETCH(bool, pvir);
        const SnippetEntry *entry = SnippetCatalogue::find(name);
        QVERIFY(entry);
        // Predicted from the entry's own steps, this checks how a snippet is carried out and not
        // whether its wording is right; chosenEntries holds literal texts for that.
        Prediction expected;
        expected.pvir = pvir;
        // Steps build on one another: a template that leaves text selected has that text replaced
        // by the next step, as in the editor.
        for (const SnippetStep &step : entry->steps) {
            if (step.kind == SnippetStep::Template)
                expected.templ(QString::fromLatin1(step.text));
            else
                expected.plain(QString::fromLatin1(step.text));
        }

        Editor *editor = reset({}, pvir);
        trigger(name);
        QCOMPARE(editor->text(), expected.text);
        QCOMPARE(editor->selStart(), expected.start);
        QCOMPARE(editor->selEnd(), expected.end);
        QCOMPARE(caret(), expected.start);

        // A single Undo must empty the document even for entries with several steps, so their
        // insertions have to form one group.
        editor->undo();
        QCOMPARE(editor->text(), QString());
    }

    // Literal results, independent of the Prediction model. Positions are character indexes with
    // each line break counted as two.
    void chosenEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("pvir");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selEnd");
        QTest::addRow("image selects the file name") << "Image" << false << "<img src=\"yourfile.jpg\">" << 10 << 22;
        QTest::addRow("if selects the condition") << "If_if" << false << "if (condition) {\r\n}" << 4 << 13;
        QTest::addRow("break without ';'") << "Break2" << false << "break" << 5 << 5;
        QTest::addRow("break with ';' when pvir is on") << "Break2" << true << "break;" << 6 << 6;
        // The selection from 5 to 20 takes in both quotation marks, 15 characters in all.
        QTest::addRow("echo selects the quoted text, no ';'") << "echo" << false << "echo \"anything here\"" << 5 << 20;
        // The first two bars enclose the word language, at 27 to 35; the third is PHP's own
        // operator between the two constants and must survive in the text.
        QTest::addRow("new session keeps its third bar")
            << "NewSession" << false
            << "$pspell_link = pspell_new(\"language\", \"spelling\", \"jargon\", \"encoding\", "
               "(PSPELL_FAST|PSPELL_RUN_TOGETHER))"
            << 27 << 35;
        QTest::addRow("defined functions has no ';' to drop") << "Get_defined_Functions" << false
                                                              << "get_defined_functions()" << 23 << 23;
        QTest::addRow("PHP braces: caret between the spaces") << "PHPBraces" << false << "<?  ?>" << 3 << 3;
        QTest::addRow("script tag: caret between the tags") << "PHPScriptTag" << false
                                                            << "<script language=\"PHP\"></script>" << 23 << 23;
        QTest::addRow("function arguments: caret in the parentheses") << "Func_get_args" << false << "func_get_args()"
                                                                      << 14 << 14;
        // The first line has six characters and its break two more, so index 8 is the start of the
        // empty line.
        QTest::addRow("else: caret on the empty middle line") << "else_" << false << "else {\r\n\r\n}\r\n" << 8 << 8;
        // The opening line and the empty one take up 8 characters and "} while (" another 9, which
        // puts the condition at 17 to 26.
        QTest::addRow("do while: the third step selects") << "dowhile" << false << "do {\r\n\r\n} while (condition)"
                                                          << 17 << 26;
        QTest::addRow("for: the second step selects") << "for_" << false
                                                      << "for ($i; $i<100; $i++) {\r\ninstructions\r\n}" << 26 << 38;
        QTest::addRow("radio button: caret after it")
            << "OptionBox" << false << "<input type=\"radio\" name=\"name\" value=\"value\" checked>" << 54 << 54;
        // With no markers the caret finishes behind the last brace, at the full length of 108.
        QTest::addRow("switch: eight plain lines")
            << "Switch" << false
            << "switch ($variable) {\r\ncase value1:\r\nInstructions\r\ncase value2:\r\nInstructions\r\n"
               "case default:\r\nInstructions\r\n}"
            << 108 << 108;
    }

    void chosenEntries()
    {
        QFETCH(QString, name);
        QFETCH(bool, pvir);
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selEnd);
        Editor *editor = reset({}, pvir);
        trigger(name);
        QCOMPARE(editor->text(), text);
        QCOMPARE(editor->selStart(), qint64(selStart));
        QCOMPARE(editor->selEnd(), qint64(selEnd));
        QCOMPARE(caret(), qint64(selStart));
    }

    void menus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addRow("HTML") << "HTML";
        QTest::addRow("PHP") << "PHP";
        QTest::addRow("MySQL") << "MySQL";
    }

    // Every entry asks for its (sub)menu under its caption, the entries of one (sub)menu in
    // catalogue order.
    void menus()
    {
        QFETCH(QString, menu);
        // Keyed by the full menu path, so each submenu gets its own list; the map sorts the paths,
        // while each list keeps the catalogue's order.
        QMap<QString, QStringList> expected;
        for (const SnippetEntry &entry : SnippetCatalogue::entries()) {
            const QString path = QString::fromLatin1(entry.menuPath);
            // The first part of the path names the top menu, so submenu entries are tested in the
            // row of the menu they belong to.
            if (path.section(QLatin1Char('/'), 0, 0) == menu)
                expected[path] << QString::fromLatin1(entry.name) + QLatin1Char('=') + QString::fromLatin1(entry.caption);
        }
        QVERIFY(!expected.isEmpty());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QMenu *m = m_host->menu(it.key());
            QVERIFY2(m, qPrintable(it.key()));
            QStringList items;
            // The list of actions would include separators and submenu items too, so the
            // comparison also fails if something besides the expected entries is in the menu.
            for (QAction *a : m->actions())
                items << a->objectName() + QLatin1Char('=') + a->text();
            QCOMPARE(items, it.value());
        }
    }

    void onlyListedKeys()
    {
        int keyed = 0;
        for (const SnippetEntry &entry : SnippetCatalogue::entries())
            keyed += m_host->action(QString::fromLatin1(entry.name))->shortcut().isEmpty() ? 0 : 1;
        // The five are the rows of shortcuts_data. Giving another entry a key means raising this
        // number and adding a row there.
        QCOMPARE(keyed, 5);
    }

    void toolButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("name");
        QTest::addRow("new HTML file") << "bsSkinSpeedButton6" << 1 << "Create a new HTML file" << "FileNewHTML";
        QTest::addRow("new PHP file") << "bsSkinSpeedButton7" << 1 << "Create a new PHP file" << "FileNewPHP";
        QTest::addRow("text") << "bsSkinSpeedButton18" << 1 << "Insert Text" << "Text";
        QTest::addRow("image") << "bsSkinSpeedButton19" << 1 << "Insert Image" << "Image";
        QTest::addRow("flash") << "bsSkinSpeedButton20" << 1 << "Insert Flash movie" << "Flash";
        QTest::addRow("hyperlink") << "bsSkinSpeedButton21" << 1 << "Insert a Hyperlink" << "Hyperlink";
        QTest::addRow("bookmark") << "bsSkinSpeedButton22" << 1 << "Add HTML bookmark" << "Bookmark";
        // A tool button takes its tip from its default action, and an action without a tip offers
        // its caption, so an empty hint has to be brought about on purpose.
        QTest::addRow("background image, no hint") << "bsSkinSpeedButton23" << 1 << "" << "BackgroundImage";
        QTest::addRow("frame") << "bsSkinSpeedButton24" << 1 << "Insert Frame" << "Frame";
        QTest::addRow("include") << "bsSkinSpeedButton26" << 2 << "Include" << "Includee";
        QTest::addRow("mail") << "bsSkinSpeedButton28" << 2 << "Mail" << "mail";
        QTest::addRow("require") << "bsSkinSpeedButton29" << 2 << "Require" << "Require";
        QTest::addRow("echo") << "bsSkinSpeedButton30" << 2 << "Echo" << "echo";
        QTest::addRow("if") << "bsSkinSpeedButton31" << 2 << "If" << "If_if";
        QTest::addRow("for") << "bsSkinSpeedButton32" << 2 << "For" << "for_";
    }

    void toolButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, row);
        QFETCH(QString, hint);
        QFETCH(QString, name);
        auto *b = m_host->window().findChild<QToolButton *>(button);
        QVERIFY(b);
        QCOMPARE(b->toolTip(), hint);
        QVERIFY(b->defaultAction());
        // The button carries the command's own action, so a click on it and the menu entry run the
        // same code.
        QCOMPARE(b->defaultAction()->objectName(), name);
        QCOMPARE(m_host->toolRow(button), row);
        QVERIFY(!b->icon().isNull());
    }

    void hyperlink_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selEnd");
        // Without a selection the address alone is chosen: one character of text and the nine of
        // the opening up to its quote give 10, and file.html ends at 19.
        QTest::addRow("no selection: the address without quotes")
            << "ab" << 1 << 1 << "a<a href=\"file.html\"></a>b" << 10 << 19;
        // With a selection the quotes are chosen too: the address starts at 8, right behind the
        // equals sign, and its 11 characters end at 19.
        QTest::addRow("a selected word: the quoted address")
            << "word" << 0 << 4 << "<a href=\"file.html\">word</a>" << 8 << 19;
        // The same positions shifted by the four characters in front of the selected word: 4 plus
        // 8 is 12.
        QTest::addRow("a selection after other text")
            << "say hello" << 4 << 9 << "say <a href=\"file.html\">hello</a>" << 12 << 23;
        QTest::addRow("a selection across a line break")
            << "x\r\nab\r\ncd" << 3 << 9 << "x\r\n<a href=\"file.html\">ab\r\ncd</a>" << 11 << 22;
    }

    void hyperlink()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, result);
        QFETCH(int, selStart);
        QFETCH(int, selEnd);
        Editor *editor = reset(text);
        // The start is set before the end, as reset has left the caret at 0.
        editor->setSelStart(from);
        editor->setSelEnd(to);
        trigger("Hyperlink");
        QCOMPARE(editor->text(), result);
        QCOMPARE(editor->selStart(), qint64(selStart));
        QCOMPARE(editor->selEnd(), qint64(selEnd));
        // The text around the selection must come in as one undo step, so that a single Undo
        // brings the former text back.
        editor->undo();
        QCOMPARE(editor->text(), text);
    }

    // The attribute goes in right behind the tag's name, with a space on either side, and its
    // value is left selected. A tag is found in any letter case and keeps its spelling; without
    // one, the insertion happens at the caret.
    void bodyAttributes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selEnd");
        // The three characters of abc and the nine of the attribute up to its equals sign put the
        // value at 12 to 17. The double space is the inserted one next to the one that was there.
        QTest::addRow("colour without a body tag: at the caret")
            << "bgcolor" << "abc def" << 3 << 3 << "abc bgcolor=black  def" << 12 << 17;
        QTest::addRow("colour before the tag's attributes")
            << "bgcolor" << "<html>\r\n<body text=\"red\">\r\n</body>" << 0 << 0
            << "<html>\r\n<body bgcolor=black  text=\"red\">\r\n</body>" << 22 << 27;
        // The quotes belong to the selection here: 17 to 31 covers the 14 characters of the quoted
        // file name.
        QTest::addRow("image, upper-case tag, caret elsewhere")
            << "BackgroundImage" << "<BODY>x" << 7 << 7 << "<BODY background=\"yourfile.gif\" >x" << 17 << 31;
        // The search is for plain text and knows nothing of comments or of where a tag name ends,
        // so the word is split after its first four letters.
        QTest::addRow("the first match counts, even a longer name in a comment")
            << "bgcolor" << "<!--<bodyguard>-->\r\n<body>" << 26 << 26
            << "<!--<body bgcolor=black guard>-->\r\n<body>" << 18 << 23;
        // The selected ab is not replaced; the selection just moves to the new value.
        QTest::addRow("a selection elsewhere stays")
            << "bgcolor" << "<Body>ab" << 6 << 8 << "<Body bgcolor=black >ab" << 14 << 19;
    }

    void bodyAttributes()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, result);
        QFETCH(int, selStart);
        QFETCH(int, selEnd);
        Editor *editor = reset(text);
        editor->setSelStart(from);
        editor->setSelEnd(to);
        trigger(name);
        QCOMPARE(editor->text(), result);
        QCOMPARE(editor->selStart(), qint64(selStart));
        QCOMPARE(editor->selEnd(), qint64(selEnd));
        editor->undo();
        QCOMPARE(editor->text(), text);
    }

    void skeletons_data()
    {
        // Both skeletons share these three lines. With their breaks they take up 80 characters and
        // the title tag 7 more, which is the index 87 checked in skeletons.
        const QString head = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n<html>\r\n<head>\r\n";
        const QString html = head + "<title>Title here </title>\r\n\r\n</head>\r\n\r\n<body bgcolor=\"#FFFFFF\">\r\n"
                                    "\r\n\r\n\r\n\r\n</body>\r\n</html>";
        const QString php = head + "<title>Title here!</title>\r\n</head>\r\n<body bgcolor=\"#FFFFFF\">\r\n<?\r\n\r\n"
                                   "?>\r\n</body>\r\n</html>";
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("selected");
        QTest::addRow("HTML over a saved document") << "FileNewHTML" << false << html << 14 << "Title here ";
        QTest::addRow("HTML over a modified document, answer No") << "FileNewHTML" << true << html << 14 << "Title here ";
        QTest::addRow("PHP over a saved document") << "FileNewPHP" << false << php << 11 << "Title here!";
        QTest::addRow("PHP over a modified document, answer No") << "FileNewPHP" << true << php << 11 << "Title here!";
    }

    void skeletons()
    {
        QFETCH(QString, name);
        QFETCH(bool, modified);
        QFETCH(QString, result);
        QFETCH(int, lines);
        QFETCH(QString, selected);
        // Starts from a named, unmodified document, so that the change back to the untitled name
        // and the modified mark can be seen.
        Editor *editor = reset("old text");
        m_host->document().SetFileName(QDir::temp().filePath("page.html"));
        editor->setModified(false);
        // Inserting one character marks the document as modified, which is what makes the command
        // ask about saving.
        if (modified)
            editor->insert("x");
        const QString before = editor->text();
        int asked = 0;
        m_host->bsSkinMessage1().setResponder([&asked](const QString &, SkinMessage::Kind, SkinMessage::Buttons) {
            ++asked;
            return SkinMessage::No;
        });
        trigger(name);
        // Taken out before the comparisons: a failing one returns at once, and the responder
        // refers to the local counter.
        m_host->bsSkinMessage1().setResponder({});
        // The save prompt must appear once for a modified document and not at all for a saved one.
        QCOMPARE(asked, modified ? 1 : 0);
        QCOMPARE(editor->text(), result);
        QCOMPARE(editor->lines(), lines);
        QCOMPARE(editor->selectedText(), selected);
        QCOMPARE(editor->selStart(), qint64(87));
        QCOMPARE(caret(), qint64(87));
        // The fresh page counts as modified, so leaving it would ask again.
        QVERIFY(editor->isModified());
        QCOMPARE(m_host->document().FileName(), Document::untitled());
        // The page replaces the text as one undoable step: a single Undo brings back the former
        // content, including the inserted x.
        editor->undo();
        QCOMPARE(editor->text(), before);
    }

    void skeletonCancelled_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addRow("HTML") << "FileNewHTML";
        QTest::addRow("PHP") << "FileNewPHP";
    }

    // Cancel must leave everything as it was: text, selection, modified mark and file name.
    void skeletonCancelled()
    {
        QFETCH(QString, name);
        Editor *editor = reset("old text");
        const QString fileName = QDir::temp().filePath("page.html");
        m_host->document().SetFileName(fileName);
        editor->setModified(false);
        editor->insert("x");   // modified
        // The selection is set after the insertion, which would move it, and lies away from the
        // start, so a reset caret would show.
        editor->setSelStart(2);
        editor->setSelEnd(5);
        m_host->bsSkinMessage1().setResponder(
            [](const QString &, SkinMessage::Kind, SkinMessage::Buttons) { return SkinMessage::Cancel; });
        trigger(name);
        m_host->bsSkinMessage1().setResponder({});
        QCOMPARE(editor->text(), QString("xold text"));
        QCOMPARE(editor->selStart(), qint64(2));
        QCOMPARE(editor->selEnd(), qint64(5));
        QVERIFY(editor->isModified());
        QCOMPARE(m_host->document().FileName(), fileName);
    }

    void shortcuts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("inserted");
        // The rows give just the beginning of each text, enough to tell the commands apart;
        // everyEntry covers the rest.
        QTest::addRow("F2 text") << "Text" << QKeySequence(Qt::Key_F2) << "<p><font ";
        QTest::addRow("F4 image") << "Image" << QKeySequence(Qt::Key_F4) << "<img src=";
        QTest::addRow("F6 video") << "Video" << QKeySequence(Qt::Key_F6) << "<img dynsrc=";
        QTest::addRow("F7 flash") << "Flash" << QKeySequence(Qt::Key_F7) << "<OBJECT ";
        QTest::addRow("Insert meta tags") << "MetaTag" << QKeySequence(Qt::Key_Insert) << "<meta name=\"Author\"";
    }

    // The keys reach their commands while the editor has the focus (its own Insert binding
    // would toggle overtype instead).
    void shortcuts()
    {
        QFETCH(QString, name);
        QFETCH(QKeySequence, key);
        QFETCH(QString, inserted);
        QCOMPARE(m_host->action(name)->shortcut(), key);
        QCOMPARE(m_host->action(name)->shortcutContext(), Qt::WindowShortcut);
        m_host->window().show();
        // Qt matches window shortcuts in the active window, so the key must not be sent before the
        // window has become active.
        QVERIFY(QTest::qWaitForWindowActive(&m_host->window()));
        Editor *editor = reset();
        // Focus goes to the editor on purpose: the shortcut has to win over the key handling of
        // the widget that receives it.
        editor->setFocus();
        QTest::keyClick(editor, key[0].key());
        // A shortcut that did not fire would leave the text empty, and this would fail.
        QVERIFY2(editor->text().startsWith(inserted), qPrintable(editor->text()));
        QVERIFY(!editor->overwriteMode());
    }
};

QTEST_MAIN(tst_SnippetCatalogue)
#include "tst_SnippetCatalogue.moc"
