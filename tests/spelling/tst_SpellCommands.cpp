/*
 * Runs the spelling commands on a test host and checks what ends up underlined, offered in the
 * popup, said in a message or replaced in the text. Except for the test of delayed loading, a test
 * builds a Fixture, which stores the settings first, then creates and shows the window and waits
 * for the dictionary. Text goes in through setText(), and underlined(), rightClick(), entries()
 * and said read the outcome back. A test that edits, scrolls or changes the words afterwards calls
 * settle() before it looks at the underlines again. Added and skipped words live in files below
 * the user data folder, which init() deletes so that tests do not see each other's words.
 */
#include "base/SkinMessage.h"
#include "base/SpellControl.h"
#include "base/UserData.h"
#include "document/Document.h"
#include "document/Highlighters.h"
#include "editing/Editor.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"
#include "settings/SpellDictionaries.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellCommands.h"
#include "spelling/SpellUnderliner.h"
#include "spelling/Tspellform.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include "TestHost.h"
#include "TestSupport.h"

using Sci = QsciScintillaBase;

// The spelling subsystem as a user meets it: the underlines of automatic checking, the popup of a
// right click, Tools > Check Spell and the spelling window, over the system's dictionaries
// (hunspell-en-us, hunspell-fr).
class tst_SpellCommands : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // Declared before spell, which is given its address: the host is built first and destroyed
        // last.
        TestHost host;
        SpellCommands spell{&host};
        // Texts of the message boxes in the order they came. The responder answers each with Ok,
        // so no test blocks on a box.
        QStringList said;

        // The settings must be written before create() and show(), because the dictionary to load
        // and whether to load it at once are decided from them. Later changes go through
        // SpellControl instead.
        explicit Fixture(const QString &dictionary = QStringLiteral("English"), bool automatic = true)
        {
            Settings settings = Settings::global();
            settings.write(Values::SpellDic, dictionary);
            settings.setFlag(Values::SpellAutomatic, automatic);
            host.bsSkinMessage1().setResponder([this](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
                said << text;
                return SkinMessage::Ok;
            });
            host.create();
            spell.createTspellform();
            host.window().resize(900, 700);
            host.window().show();
            // The dictionary loads once the window shows.
            QTRY_VERIFY_WITH_TIMEOUT(spell.checker().isLoaded(), 20000);
        }
        Editor &editor() { return host.editor(); }

        // The text may carry a "|" for the caret or "[" and "]" around a selection. Without
        // either, the caret goes to the end: "<p>wrold</p>" is set as "<p>wrold</p>|". A "|" or
        // "[" that belongs to the sample counts as a mark in this test too, and then nothing is
        // appended.
        void setText(const QString &text, int highlighter = Highlighters::MultiLanguage)
        {
            host.document().combohighChange(highlighter);
            TestSupport::setMarked(editor(), text.contains(u'|') || text.contains(u'[') ? text : text + u'|');
            settle();
        }
        // Ticks until the lines in view are checked.
        void settle()
        {
            host.tick();
            // step() is repeated until it returns false, so the result does not depend on timers
            // or on how much one step gets through.
            while (spell.underliner().step()) {
            }
        }
        QStringList underlined()
        {
            QStringList words;
            const QByteArray text = editor().text().toUtf8();
            qint64 start = -1;
            // Runs one past the last byte, where nothing is underlined, so that a run reaching the
            // end of the text is closed as well.
            for (qint64 pos = 0; pos <= text.size(); ++pos) {
                const bool on = pos < text.size() && spell.underliner().isUnderlined(pos);
                if (on && start < 0)
                    start = pos;
                if (!on && start >= 0) {
                    words << QString::fromUtf8(text.mid(start, pos - start));
                    start = -1;
                }
            }
            return words;
        }
        // Right-clicks the editor on the first occurrence of word; returns the menu shown instead of
        // the editor's own, if any.
        QMenu *rightClick(const QString &word)
        {
            // The search is case-sensitive and finds the first match. One is added to land inside
            // the word instead of on its left edge: "Helo" in "<p>Helo world</p>" is found at 3
            // and clicked at 4.
            const long pos = editor().text().toUtf8().indexOf(word.toUtf8()) + 1;
            // The y of a position is the top of its line; four pixels more put the click inside
            // the line.
            const QPoint point(int(editor().SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, pos)),
                               int(editor().SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, pos)) + 4);
            QContextMenuEvent event(QContextMenuEvent::Mouse, point, editor().viewport()->mapToGlobal(point));
            // sendEvent() returns after the event has been handled, so the popup's visibility can
            // be read straight away.
            QApplication::sendEvent(editor().viewport(), &event);
            QMenu *menu = spell.spellpop()->isVisible() ? spell.spellpop() : nullptr;
            return menu;
        }
        QMenu *suggestionsMenu() { return spell.spellpop()->findChild<QMenu *>(QStringLiteral("Suggestions1")); }
        // Captions of the visible actions, with "-" for a separator, so that a whole menu compares
        // as one list. Hidden actions are left out, as the user would not see them.
        QStringList entries()
        {
            QStringList captions;
            for (QAction *a : suggestionsMenu()->actions())
                if (a->isVisible())
                    captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return captions;
        }
        void checkSpell() { host.action(QStringLiteral("CheckSpell1"))->trigger(); }
        Tspellform *window() { return spell.spellform(); }
        QListWidget *sugbox() { return window()->findChild<QListWidget *>(QStringLiteral("sugbox")); }
        // Finds a button by its object name. An unknown name gives null, so renaming a button in
        // the form breaks the tests here.
        QPushButton *button(const char *name) { return window()->findChild<QPushButton *>(QLatin1String(name)); }
    };

    // The "<missing>" text tells a file that could not be opened from one that is empty when a
    // comparison fails.
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    // Switches QStandardPaths to its test locations before any Fixture asks for a path.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before each data row too. A word added or skipped by an earlier test would otherwise
    // count as correct and not be underlined.
    void init() { QDir(UserData::dir() + QStringLiteral("/spell")).removeRecursively(); }

    // Only text, comments and strings are checked: tags, attributes, PHP and script code, and
    // entities never are.
    void onlyProseIsUnderlined_data()
    {
        QTest::addColumn<int>("highlighter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        const int page = Highlighters::MultiLanguage;
        QTest::addRow("paragraph and PHP") << page << "<p>Helo world</p><?php $helo = 1; ?>" << QStringList{"Helo"};
        QTest::addRow("HTML comment") << page << "<!-- a comentt here --><p>fine text</p>" << QStringList{"comentt"};
        QTest::addRow("tags and attributes") << page << "<a hreff=\"x\" titel=\"Helo\">Helo</a>" << QStringList{"Helo"};
        // A word touching an entity is left alone, since only part of it can be read: neither
        // "caf" before "&eacute;" nor "helo" after "&nbsp;" is expected, while "wrold" between
        // spaces is.
        QTest::addRow("entity") << page << "<p>caf&eacute; wrold &nbsp;helo</p>" << QStringList{"wrold"};
        QTest::addRow("PHP strings and comments")
            << page << "<?php echo \"Helo wrold\"; // a commentt\n$x = 'teh'; ?>" << QStringList{"Helo", "wrold", "commentt", "teh"};
        QTest::addRow("PHP code") << page << "<?php $helo = helo_fn(wrold); functoin(); ?>" << QStringList{};
        // The PHP text holds a backslash and a letter, not a real line break. The escape must be
        // cut off the word, or "nwrold" and "tfine" would be checked in place of "wrold" and
        // "fine".
        QTest::addRow("escape in string") << page << "<?php echo \"Hello\\nwrold\\tfine\"; ?>" << QStringList{"wrold"};
        // Within the script the string and the comment are checked, but the variable name and the
        // regular expression /abcd/ are not.
        QTest::addRow("script") << page << "<script>var helo = \"Helo there\"; /* commnet */ x = /abcd/;</script>"
                                << QStringList{"Helo", "commnet"};
        QTest::addRow("doctype") << page << "<!DOCTYPE htmll>\n<p>Helo</p>" << QStringList{"Helo"};
        // Apostrophes around a word are quotes and dropped; one inside it is part of the word, so
        // "wrold's" is underlined whole.
        QTest::addRow("quoted words") << page << "<p>'Hello' and -- wrold's</p>" << QStringList{"wrold's"};
        QTest::addRow("accents and acute quotes") << page << QString::fromUtf8("<p>\u00b4Helo\u00b4 good wr\u00f6ld works</p>")
                                                  << QStringList{"Helo", QString::fromUtf8("wr\u00f6ld")};
        // The full stop after "Wrold" ends a sentence and does not make the word a file name,
        // unlike the dots in "footer.inc.php".
        QTest::addRow("names in text") << page << "<p>See footer.inc.php, http://www.exmaple.com/pgae or me@exmaple.org. Wrold.</p>"
                                       << QStringList{"Wrold"};
        QTest::addRow("snake case in a comment") << page << "<!-- the helo_wrold thing -->" << QStringList{};
        QTest::addRow("JavaScript") << int(Highlighters::JavaScript) << "var helo = \"wrold\"; // commnet" << QStringList{"wrold", "commnet"};
        QTest::addRow("CSS") << int(Highlighters::Css) << "/* commnet */ p { colr: red; }" << QStringList{"commnet"};
        QTest::addRow("SQL") << int(Highlighters::Sql) << "SELECT helo FROM t WHERE a = 'wrold'; -- commnet" << QStringList{"wrold", "commnet"};
        // Single letters and words holding a digit are passed over, whatever the dictionary says.
        QTest::addRow("digits and letters") << page << "<p>x y abc1 2nd</p>" << QStringList{};
    }
    void onlyProseIsUnderlined()
    {
        QFETCH(int, highlighter);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        Fixture f;
        f.setText(text, highlighter);
        // Joined into one string, the two lists show up whole in the failure message.
        QCOMPARE(f.underlined().join(u'|'), expected.join(u'|'));
    }

    // Code written in comments is not prose: docblock tags, variables, tags, names joined by "::",
    // "->" or "_", calls, paths, addresses, file names, camelCase and PHP attributes.
    void codeInCommentsIsNotChecked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // The tag, the type and the variable of a @param line are skipped, yet the description
        // after them is still prose: "adress" is expected.
        QTest::addRow("docblock") << "<?php\n/**\n * Retreive the link.\n *\n * @param string $uri The adress.\n"
                                     " * @return bool {@see wp_parse_url()}\n */\n"
                                  << QStringList{"Retreive", "adress"};
        QTest::addRow("tags") << "<?php // Wraps the items in <ol> or <li>, then teh list </ol>.\n" << QStringList{"teh"};
        QTest::addRow("attribute") << "<?php\n#[AllowDynamicProperties]\nclass Foo {} # a commnet\n"
                                   << QStringList{"commnet"};
        QTest::addRow("members and calls") << "<?php /* Calls Fooo::barr() and $this->get_idd, or sanitise() teh */"
                                           << QStringList{"teh"};
        // A word with a port number is no address as far as the checker goes, so "localhostt" is
        // expected, while the path and the https address are skipped.
        QTest::addRow("files and addresses")
            << "<?php // See wp-includes/formattin.php, https://wordpres.org/plugins or localhostt:80 teh\n"
            << QStringList{"localhostt", "teh"};
        QTest::addRow("paths") << "<?php // reads /usr/shaer/hunspel and ~/.confg/Veltrano, teh\n" << QStringList{"teh"};
        QTest::addRow("camelCase") << "<!-- call getElemntById here, not teh other -->" << QStringList{"teh"};
        QTest::addRow("alternatives") << "<?php // matches (?:tabel|thead|tfoot) or strng|nul, teh\n" << QStringList{"teh"};
        QTest::addRow("namespaces") << "<?php // throws \\Foo\\Barr\\Exeption when teh\n" << QStringList{"teh"};
        // Guards against skipping too much: brackets, commas and a closing full stop next to a
        // word do not turn it into code, and a hyphenated word is judged and underlined as one.
        QTest::addRow("prose stays checked") << "<?php /* Teh quick (brown) fox, helo! A wrold-class jump. */"
                                             << QStringList{"Teh", "helo", "wrold-class"};
    }
    void codeInCommentsIsNotChecked()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        Fixture f;
        f.setText(text);
        QCOMPARE(f.underlined().join(u'|'), expected.join(u'|'));
    }

    // A new user (no "Dic" stored) gets the dictionary of the locale, else English.
    void newUserGetsTheLocaleDictionary_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("locale");
        QTest::addRow("fr_FR") << QByteArray("fr_FR.UTF-8") << "fr" << "fr_FR";
        // An empty locale means that any dictionary of the language will do; the test then
        // compares only the part before "_", here "de".
        QTest::addRow("de_AT, no such dictionary") << QByteArray("de_AT.UTF-8") << "de" << "";
        QTest::addRow("C") << QByteArray("C") << "en" << "en_US";
    }
    void newUserGetsTheLocaleDictionary()
    {
        QFETCH(QByteArray, lang);
        QFETCH(QString, language);
        QFETCH(QString, locale);
        // The test depends on installed dictionaries, so a missing language skips the row instead
        // of failing it.
        if (QDir(QStringLiteral("/usr/share/hunspell")).entryList({language + QStringLiteral("_*.dic")}).isEmpty())
            QSKIP("no dictionary of that language installed");
        const QByteArray saved[] = {qgetenv("LANG"), qgetenv("LC_ALL"), qgetenv("LC_MESSAGES")};
        qputenv("LANG", lang);
        // LC_ALL and LC_MESSAGES take precedence over LANG and would hide the value under test.
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        // The guard puts the variables back on every way out, including the early return of a
        // failed QVERIFY, so later tests run in the old environment.
        const auto restore = qScopeGuard([&] {
            qputenv("LANG", saved[0]);
            qputenv("LC_ALL", saved[1]);
            qputenv("LC_MESSAGES", saved[2]);
        });
        // Built only after the environment is set, as the dictionary is chosen during
        // construction. The null name leaves no stored choice to follow.
        Fixture f{QString()};
        const SpellDictionary *loaded = SpellDictionaries::byName(f.spell.checker().dictionaries(),
                                                                   f.spell.checker().dictionaryName());
        QVERIFY(loaded);
        if (locale.isEmpty())
            QCOMPARE(loaded->locale.section(u'_', 0, 0), language);
        else
            QCOMPARE(loaded->locale, locale);
        // The remaining steps use an English misspelling, so they make sense for the English row
        // only.
        if (language != QLatin1String("en"))
            return;
        f.setText(QStringLiteral("<p>We recieve mail.</p>"));
        QCOMPARE(f.underlined(), QStringList{"recieve"});
        QVERIFY(f.rightClick(QStringLiteral("recieve")));
        QVERIFY(f.entries().contains(QStringLiteral("receive")));
    }

    void underlinesFollowTyping()
    {
        Fixture f;
        f.setText(QStringLiteral("<p>Good |</p>"));
        f.editor().InsertPlainText(QStringLiteral("wrold"));
        f.settle();
        QCOMPARE(f.underlined(), QStringList{"wrold"});
        // "<p>Good " takes 8 bytes, so "wrold" starts at 8 and the range 9 to 11 is its second and
        // third letter. Replacing them gives "world".
        f.editor().SendScintilla(Sci::SCI_SETSEL, 9UL, 11L);   // "ro"
        f.editor().InsertPlainText(QStringLiteral("or"));
        f.settle();
        QCOMPARE(f.underlined(), QStringList{});
        // A change of styles alone (the text becomes a PHP identifier) takes the underline away.
        f.setText(QStringLiteral("<p>wrold</p>"));
        QCOMPARE(f.underlined(), QStringList{"wrold"});
        // Position 3 is just behind "<p>", so the text becomes "<p><?php $wrold</p>" and the
        // letters of the word itself stay untouched.
        f.editor().SendScintilla(Sci::SCI_SETSEL, 3UL, 3L);
        f.editor().InsertPlainText(QStringLiteral("<?php $"));
        f.settle();
        QCOMPARE(f.underlined(), QStringList{});
    }

    // Only the lines in view are checked; scrolling brings the others.
    void onlyLinesInViewAreChecked()
    {
        Fixture f;
        // The mark at the front keeps the caret, and with it the view, at the first line;
        // setText() would otherwise put it behind the last of the 3000 lines.
        QString text = QStringLiteral("|");
        for (int i = 0; i < 3000; ++i)
            text += QStringLiteral("<p>wrold %1</p>\n").arg(i);
        f.setText(text);
        Editor &e = f.editor();
        // "<p>" takes three bytes, so an offset of 4 from the line start is the second letter of
        // "wrold".
        const auto underlinedOnLine = [&](int line) {
            return f.spell.underliner().isUnderlined(e.SendScintilla(Sci::SCI_POSITIONFROMLINE, line) + 4);
        };
        QVERIFY(underlinedOnLine(0));
        QVERIFY(!underlinedOnLine(2500));
        e.setFirstVisibleLine(2490);
        f.settle();
        QVERIFY(underlinedOnLine(2500));
        QVERIFY(!underlinedOnLine(1500));
    }

    void switchingOffRemovesUnderlines()
    {
        Fixture f;
        f.setText(QStringLiteral("<p>wrold</p>"));
        QCOMPARE(f.underlined(), QStringList{"wrold"});
        SpellControl *control = f.host.service<SpellControl>();
        QVERIFY(control);
        control->setCheckWhileTyping(false);
        f.settle();
        QCOMPARE(f.underlined(), QStringList{});
        // With checking off, even a misspelt word gets the editor's own menu.
        QVERIFY(!f.rightClick(QStringLiteral("wrold")));
        control->setCheckWhileTyping(true);
        f.settle();
        QCOMPARE(f.underlined(), QStringList{"wrold"});
    }

    void popupOffersSuggestions()
    {
        Fixture f;
        f.setText(QStringLiteral("<p>Helo world</p><?php $helo = 1; ?>"));
        QMenu *menu = f.rightClick(QStringLiteral("Helo"));
        QVERIFY(menu);
        QVERIFY(f.suggestionsMenu()->menuAction()->isVisible());
        QStringList entries = f.entries();
        // The entry for adding and the separator come before the suggestions. Which suggestions
        // follow is up to the dictionary, so only "Hello" is looked for.
        QCOMPARE(entries.mid(0, 2), (QStringList{"Add To Dictionary", "-"}));
        QVERIFY2(entries.contains(QStringLiteral("Hello")), qPrintable(entries.join(", ")));
        menu->close();
        // Opened again on the same word: each suggestion once.
        QVERIFY(f.rightClick(QStringLiteral("Helo")));
        // Comparing the whole list shows both doubled entries and ones left over from the first
        // opening.
        QCOMPARE(f.entries(), entries);
        for (QAction *a : f.suggestionsMenu()->actions())
            if (a->text() == QLatin1String("Hello"))
                a->trigger();
        f.spell.spellpop()->close();
        QCOMPARE(f.editor().text(), QStringLiteral("<p>Hello world</p><?php $helo = 1; ?>"));
        // Correct words and code keep the editor's own menu.
        QVERIFY(!f.rightClick(QStringLiteral("world")));
        // The first word now reads "Hello", so the case-sensitive search finds the variable $helo
        // in the PHP code.
        QVERIFY(!f.rightClick(QStringLiteral("helo")));
        // Names are neither underlined nor offered corrections.
        f.setText(QStringLiteral("<p>footer.inc.php</p>"));
        QVERIFY(!f.rightClick(QStringLiteral("php")));
    }

    void popupWithoutCandidates()
    {
        Fixture f;
        f.setText(QStringLiteral("<p>Qxzqxzqxzkjw</p>"));
        QVERIFY(f.rightClick(QStringLiteral("Qxzqxzqxzkjw")));
        QCOMPARE(f.entries(), (QStringList{"Add To Dictionary", "-", "(No Suggestions)"}));
        // The placeholder must not be clickable, or it could be taken for a replacement. at(2)
        // counts hidden actions as well, unlike entries().
        QVERIFY(!f.suggestionsMenu()->actions().at(2)->isEnabled());
        f.spell.spellpop()->close();
    }

    void popupAddsToDictionary()
    {
        Fixture f;
        f.setText(QStringLiteral("<p>Veltranoish words</p>"));
        QCOMPARE(f.underlined(), QStringList{"Veltranoish"});
        QVERIFY(f.rightClick(QStringLiteral("Veltranoish")));
        f.spell.spellpop()->findChild<QAction *>(QStringLiteral("piAddToDictionary"))->trigger();
        f.spell.spellpop()->close();
        f.settle();
        QCOMPARE(f.underlined(), QStringList{});
        // The word is stored in lower case with a CRLF line end, in a file named after the
        // dictionary. "Veltranoish" is accepted all the same, as the empty list above shows.
        QCOMPARE(readFile(UserData::dir() + QStringLiteral("/spell/English.user.dic")), QByteArray("veltranoish\r\n"));
    }

    // A row with a message expects that message and no window; the row with an empty message
    // expects the spelling window to open without a word said.
    void checkSpell_data()
    {
        QTest::addColumn<QString>("dictionary");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addRow("no selection") << "English" << "teh|" << "No selection available";
        QTest::addRow("two words") << "English" << "[teh wrold]" << "Please select ONE word";
        QTest::addRow("two lines") << "English" << "[teh\nwrold]" << "Please select ONE word";
        QTest::addRow("correct") << "English" << "[hello]" << "Spell check complete";
        // Whether an apostrophe joins or splits depends on the language: "it's" is one word with
        // the English dictionary and two with the French one, hence the different answers.
        QTest::addRow("it's in English") << "English" << "[it's]" << "Spell check complete";
        QTest::addRow("it's in French") << "French (France)" << "[it's]" << "Please select ONE word";
        QTest::addRow("digit") << "English" << "[wrold2]" << "Spell check complete";
        QTest::addRow("single letter") << "English" << "[q]" << "Spell check complete";
        // A lone space is a selection, so it does not count as "No selection available"; there is
        // just nothing in it to find fault with.
        QTest::addRow("one space") << "English" << "a[ ]b" << "Spell check complete";
        QTest::addRow("misspelt with spaces") << "English" << "a[ teh ]b" << "";
    }
    void checkSpell()
    {
        QFETCH(QString, dictionary);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Fixture f(dictionary);
        f.setText(text);
        f.checkSpell();
        // value(0) gives an empty string when nothing was said, which is what the row without a
        // message expects.
        QCOMPARE(f.said.value(0), message);
        QCOMPARE(f.window()->isVisible(), message.isEmpty());
    }

    void spellingWindowModifies()
    {
        Fixture f;
        f.setText(QStringLiteral("say [teh] word"));
        f.checkSpell();
        QVERIFY(f.window()->isVisible());
        // The main window is disabled as long as the spelling window is open, so the selection to
        // be replaced cannot change meanwhile. Closing must enable it again, which is checked
        // below.
        QVERIFY(!f.host.window().isEnabled());
        QCOMPARE(f.window()->findChild<QLineEdit *>(QStringLiteral("sword"))->text(), QStringLiteral("teh"));
        QVERIFY(!f.button("modifybut")->isEnabled());
        const QList<QListWidgetItem *> the = f.sugbox()->findItems(QStringLiteral("the"), Qt::MatchExactly);
        QCOMPARE(the.size(), 1);
        f.sugbox()->setCurrentItem(the.first());
        QVERIFY(f.button("modifybut")->isEnabled());
        // clearSelection() leaves the current item as it is, so this holds only if the button goes
        // by the selection and not by the current item.
        f.sugbox()->clearSelection();
        QVERIFY(!f.button("modifybut")->isEnabled());
        f.sugbox()->setCurrentItem(the.first());
        f.button("modifybut")->click();
        QVERIFY(!f.window()->isVisible());
        QVERIFY(f.host.window().isEnabled());
        QCOMPARE(f.editor().text(), QStringLiteral("say the word"));
    }

    // The spaces trimmed from the selection stay around the replacement.
    void modifyKeepsTrimmedSpaces()
    {
        Fixture f;
        // The selection is " teh " with its spaces, but only "teh" may be replaced. Replacing all
        // of it would give "saytheword".
        f.setText(QStringLiteral("say[ teh ]word"));
        f.checkSpell();
        QVERIFY(f.window()->isVisible());
        // If "the" is not suggested, value(0) is null and nothing gets selected; the button stays
        // disabled, the click does nothing and the comparison below fails without a crash.
        f.sugbox()->setCurrentItem(f.sugbox()->findItems(QStringLiteral("the"), Qt::MatchExactly).value(0));
        f.button("modifybut")->click();
        QCOMPARE(f.editor().text(), QStringLiteral("say the word"));
    }

    void skipListCountsEverywhere()
    {
        Fixture f;
        f.setText(QStringLiteral("<p>Wrold [Wrold]</p>"));
        QCOMPARE(f.underlined(), (QStringList{"Wrold", "Wrold"}));
        f.checkSpell();
        QVERIFY(f.window()->isVisible());
        // Puts the word on the skip list and leaves the window open; bsSkinButton5 below is what
        // closes it. The list is kept per dictionary, in lower case like the personal one.
        f.button("bsSkinButton2")->click();
        QVERIFY(f.window()->isVisible());
        QCOMPARE(readFile(UserData::dir() + QStringLiteral("/spell/Englishskiplist.dic")), QByteArray("wrold\r\n"));
        f.button("bsSkinButton5")->click();
        QVERIFY(!f.window()->isVisible());
        f.settle();
        QCOMPARE(f.underlined(), QStringList{});
        QVERIFY(!f.rightClick(QStringLiteral("Wrold")));
        // Bytes 3 to 8 are the first "Wrold", not the one that was skipped from the window. The
        // earlier check opened the window without a message, so this message is the first one in
        // said.
        f.editor().SendScintilla(Sci::SCI_SETSEL, 3UL, 8L);
        f.checkSpell();
        QCOMPARE(f.said.value(0), QStringLiteral("Spell check complete"));
    }

    void personalDictionaryFromTheWindow()
    {
        Fixture f;
        f.setText(QStringLiteral("[Veltranoish]"));
        f.checkSpell();
        // Adds the word to the personal dictionary, the same file the popup writes to. The checker
        // accepts the word at once, without a reload.
        f.button("bsSkinButton1")->click();
        QVERIFY(f.window()->isVisible());
        QCOMPARE(readFile(UserData::dir() + QStringLiteral("/spell/English.user.dic")), QByteArray("veltranoish\r\n"));
        QVERIFY(f.spell.checker().check(QStringLiteral("Veltranoish")));
    }

    // A stored "Dic" that names no listed dictionary is never used, let alone as a path.
    void hostileDictionaryName()
    {
        const QString outside = QDir::tempPath() + QStringLiteral("/veltrano-hostile");
        QDir(outside).removeRecursively();
        // The ".." steps climb out of the spell folder and on into the outside folder, so the name
        // would lead there if it were ever joined to a path.
        Fixture f(QStringLiteral("../../../../../../..") + outside + QStringLiteral("/x"));
        QVERIFY(f.spell.checker().dictionaries().size() > 0);
        // The checker has fallen back to a dictionary from its own list.
        QVERIFY(SpellDictionaries::byName(f.spell.checker().dictionaries(), f.spell.checker().dictionaryName()));
        f.setText(QStringLiteral("[Wrold]"));
        f.checkSpell();
        // Skipping a word makes the checker write a file, which shows where its paths really lead.
        f.button("bsSkinButton2")->click();
        QVERIFY(f.spell.checker().skipListPath().startsWith(UserData::dir() + QStringLiteral("/spell/")));
        QVERIFY(QFile::exists(f.spell.checker().skipListPath()));
        QVERIFY(!QFileInfo::exists(outside));
        SpellControl *control = f.host.service<SpellControl>();
        const QString before = control->loadedDictionary();
        // An unknown name is ignored and the dictionary in use stays.
        control->loadDictionary(QStringLiteral("../evil"));
        QCOMPARE(control->loadedDictionary(), before);
    }

    // The preferences' face: the list, the choice, the switch.
    void spellControl()
    {
        Fixture f;
        SpellControl *control = f.host.service<SpellControl>();
        QVERIFY(control->dictionaryNames().contains(QStringLiteral("English")));
        QVERIFY(control->dictionaryNames().contains(QStringLiteral("French (France)")));
        control->loadDictionary(QStringLiteral("French (France)"));
        QCOMPARE(control->loadedDictionary(), QStringLiteral("French (France)"));
        // loadedDictionary() reports the new choice at once, while the load goes on in the
        // meantime. The checker's language tells when French is really in use; text set earlier
        // could still be judged by the English words.
        QTRY_COMPARE_WITH_TIMEOUT(f.spell.checker().language(), QStringLiteral("French"), 20000);
        f.setText(QStringLiteral("<p>Bonjour le mondee</p>"));
        QCOMPARE(f.underlined(), QStringList{"mondee"});
    }

    // Nothing is loaded before the main window shows.
    void loadingWaitsForTheWindow_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::newRow("checking while typing") << true;
        QTest::newRow("no checking while typing") << false;
    }

    void loadingWaitsForTheWindow()
    {
        QFETCH(bool, automatic);
        Settings::global().write(Values::SpellDic, QStringLiteral("English"));
        Settings::global().setFlag(Values::SpellAutomatic, automatic);
        // No Fixture here, since its constructor shows the window and waits for the load, and this
        // test looks at the time before that.
        TestHost host;
        SpellCommands spell(&host);
        host.create();
        // Even an explicit request only records the choice while the window is hidden: the name is
        // reported below, but nothing is loading.
        host.service<SpellControl>()->loadDictionary(QStringLiteral("English"));
        QVERIFY(!spell.checker().isLoading());
        QVERIFY(!spell.checker().isLoaded());
        QCOMPARE(host.service<SpellControl>()->loadedDictionary(), QStringLiteral("English"));
        // Counted before the window shows, so that a rise can be put down to what follows.
        const int wakes = host.wakes();
        host.window().show();
        if (automatic) {
            QTRY_VERIFY_WITH_TIMEOUT(spell.checker().isLoaded(), 20000);
            QCOMPARE(spell.checker().dictionaryName(), QStringLiteral("English"));
            // The end of the load is no input: the sleeping tick is woken to underline the lines in view.
            QVERIFY(host.wakes() > wakes);
            return;
        }
        // Nothing needs the dictionary yet: it is not held from the start.
        QTest::qWait(200);
        QVERIFY(!spell.checker().isLoading());
        QVERIFY(!spell.checker().isLoaded());
        // Switching checking on loads it.
        host.service<SpellControl>()->setCheckWhileTyping(true);
        QTRY_VERIFY_WITH_TIMEOUT(spell.checker().isLoaded(), 20000);
        QCOMPARE(spell.checker().dictionaryName(), QStringLiteral("English"));
    }
};

// Q_OBJECT stands in a .cpp, so the moc file has to be included at the end, after the class it
// describes.
QTEST_MAIN(tst_SpellCommands)
#include "tst_SpellCommands.moc"
