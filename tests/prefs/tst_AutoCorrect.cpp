/*
 * Auto-correction is tested from the list of pairs up to the keyboard. AutoCorrectList is first
 * loaded, saved and applied to plain strings, with no editor involved. The later tests build a
 * TestHost and Preferences, put pairs into the live list and then trigger the menu action, type or
 * click in the editor. They compare the editor's text and, where it matters, what an undo brings
 * back. The settings file is removed before each test, so stored pairs do not carry over through
 * it.
 */
#include "TestHost.h"

#include "prefs/AutoCorrect.h"
#include "prefs/AutoCorrectList.h"
#include "prefs/Preferences.h"
#include "settings/IniView.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

// Auto-correction: the pairs as stored, Tools › Auto Correct over the whole document in one undo
// step, and correction as you type at the end of a word.
class tst_AutoCorrect : public QObject
{
    Q_OBJECT

    static AutoCorrectList list(const QList<QPair<QString, QString>> &pairs, bool ignoreCase = true,
                                bool maintainCase = true)
    {
        // The order of the pairs is kept, and it matters because they are applied one after the
        // other. The flags not set here stay at their defaults.
        AutoCorrectList l;
        for (const auto &[original, correction] : pairs)
            l.add(original, correction);
        l.ignoreCase = ignoreCase;
        l.maintainCase = maintainCase;
        return l;
    }

private slots:
    void initTestCase()
    {
        // Test mode is switched on before the store is first used, so locations taken from
        // QStandardPaths are test folders and not the user's own.
        QStandardPaths::setTestModeEnabled(true);
        RegistryStore::instance().setCheckInterval(0);
    }
    void init() { QFile::remove(RegistryStore::defaultFilePath()); }

    void loadingSkipsEmptyPairs()
    {
        RegistryStore &store = RegistryStore::instance();
        // Count covers the indexes 0 to 2, including pair 1, for which nothing is written.
        store.writeString(Keys::Auto, "Count", "3");
        store.writeString(Keys::Auto, "Original0", "teh");
        store.writeString(Keys::Auto, "Correction0", "the");
        // Pair 1 is empty on both sides; pair 2 has only a correction, which never matches.
        store.writeString(Keys::Auto, "Correction2", "orphan");
        store.writeString(Keys::Auto, "IgnoreCase", "0");
        AutoCorrectList l;
        l.load(IniView(store, Keys::Auto));
        // The skipped pair leaves no gap: stored pair 2 becomes the second entry of the list.
        const QList<AutoCorrectList::Pair> expected{{"teh", "the"}, {"", "orphan"}};
        QCOMPARE(l.pairs(), expected);
        QVERIFY(!l.ignoreCase);
        // These three flags were never written, so they show the defaults, while IgnoreCase was
        // stored as "0" and has to come back false.
        QVERIFY(l.enabled && l.maintainCase && l.correctOnMouseDown);
        // Between the two spaces lies an empty stretch where an empty original could match;
        // "orphan" must not be put in there.
        QCOMPARE(l.applyAll("teh  x"), QString("the  x"));
        QVERIFY(!l.matchAtEnd("x ").has_value());
    }

    void savedPairsLoadBack()
    {
        AutoCorrectList l = list({{"teh", "the"}, {"adn", "and"}});
        // Changed away from its default of true, so a flag that was not saved or not loaded would
        // be noticed.
        l.correctOnMouseDown = false;
        IniView ini(RegistryStore::instance(), Keys::Auto);
        l.save(ini);
        AutoCorrectList back;
        back.load(ini);
        QCOMPARE(back.pairs(), l.pairs());
        QVERIFY(!back.correctOnMouseDown);
    }

    void applyingToText_data()
    {
        QTest::addColumn<QStringList>("pairs");   // original, correction, ...
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<bool>("maintainCase");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addRow("whole words only") << QStringList{"teh", "the"} << true << true << "teh tehran (teh)"
                                          << "the tehran (the)";
        // "Teh" passes on its capital and "TEH" its upper case. The mixed "tEh" fits neither
        // pattern and gets the correction as it is written.
        QTest::addRow("maintain case") << QStringList{"teh", "the"} << true << true << "Teh TEH teh tEh"
                                       << "The THE the the";
        QTest::addRow("case as written without MaintainCase") << QStringList{"teh", "the"} << true << false
                                                              << "Teh TEH" << "the the";
        QTest::addRow("case matters without IgnoreCase") << QStringList{"teh", "the"} << false << true
                                                         << "Teh teh" << "Teh the";
        // The second pair works on the result of the first: "a b x" becomes "b b x" and then "c c
        // x".
        QTest::addRow("chained pairs") << QStringList{"a", "b", "b", "c"} << true << true << "a b x"
                                       << "c c x";
        // The pair for "b" has already run when "a" turns into "b", so the new "b" stays.
        QTest::addRow("a later pair does not feed an earlier one") << QStringList{"b", "c", "a", "b"} << true
                                                                   << true << "a" << "b";
        QTest::addRow("several words") << QStringList{"i m", "I'm"} << true << false << "so i m here"
                                       << "so I'm here";
        // The é and the s after it count as letters, so "cafés" is a longer word and stays, while
        // "Café" is a whole word and hands its capital on.
        QTest::addRow("non-ASCII words") << QStringList{"café", "coffee"} << true << true << "Café cafés"
                                         << "Coffee cafés";
    }
    void applyingToText()
    {
        QFETCH(QStringList, pairs);
        QFETCH(bool, ignoreCase);
        QFETCH(bool, maintainCase);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QList<QPair<QString, QString>> list;
        // Takes the flat list two at a time: indexes 0 and 1 are the first pair, 2 and 3 the
        // second. An original without a correction at the end would be left out.
        for (int i = 0; i + 1 < pairs.size(); i += 2)
            list.append({pairs[i], pairs[i + 1]});
        // The local variable hides the static function of the same name, hence the class name in
        // front.
        QCOMPARE(tst_AutoCorrect::list(list, ignoreCase, maintainCase).applyAll(text), expected);
    }

    // Tools › Auto Correct (Ctrl+Q): one undo step takes the whole correction back.
    void autoCorrectIsOneUndoStep()
    {
        TestHost host;
        Preferences prefs(&host, host.highlighters());
        prefs.autoCorrect().list() = list({{"teh", "the"}, {"adn", "and"}});
        Editor &editor = host.editor();
        editor.setText("teh cat adn\r\nTeh dog\r\n");
        // Cleared so that the modified flag checked below can only come from the action.
        editor.setModified(false);
        QAction *action = host.action("AutoCorrect1");
        QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        action->trigger();
        QCOMPARE(editor.text(), QString("the cat and\r\nThe dog\r\n"));
        QVERIFY(editor.isModified());
        // Three words on two lines were corrected. A single undo must restore them all and leave
        // nothing further to undo, which also means that setText() itself adds no undo step.
        editor.undo();
        QCOMPARE(editor.text(), QString("teh cat adn\r\nTeh dog\r\n"));
        QVERIFY(!editor.isUndoAvailable());
    }

    void correctionAsYouType_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("corrections");
        // The character that ends the word triggers the correction and is still there behind the
        // corrected word.
        for (const char *end : {" ", "\t", ".", ",", ";", ":", "!", "?", ")", "]", "}"})
            QTest::addRow("ended by '%s'", end) << "teh" + QString(end) << "the" + QString(end) << 1;
        // The carriage return is sent as the Return key, and the editor inserts CR LF for it.
        QTest::addRow("ended by Enter") << "Teh\r" << "The\r\n" << 1;
        QTest::addRow("apostrophe does not end a word") << "teh'" << "teh'" << 0;
        QTest::addRow("hyphen does not end a word") << "teh-" << "teh-" << 0;
        // The word is measured back to its start, so a pair that matches just its last letters
        // does not apply.
        QTest::addRow("part of a word") << "xteh " << "xteh " << 0;
    }
    void correctionAsYouType()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, corrections);
        TestHost host;
        Preferences prefs(&host, host.highlighters());
        prefs.autoCorrect().list() = list({{"teh", "the"}});
        QSignalSpy corrected(&prefs.autoCorrect(), &AutoCorrect::Corrected);
        Editor &editor = host.editor();
        editor.setText("");
        // The text is sent key by key because the correction hangs on the typing; setText() would
        // bypass it. Return and Tab go out as key codes.
        for (QChar c : typed) {
            if (c == u'\r')
                QTest::keyClick(&editor, Qt::Key_Return);
            else if (c == u'\t')
                QTest::keyClick(&editor, Qt::Key_Tab);
            else
                QTest::keyClicks(&editor, QString(c));
        }
        QCOMPARE(editor.text(), expected);
        QCOMPARE(corrected.size(), corrections);
        if (corrections) {
            // The correction is an undo step of its own: the typed word comes back.
            editor.undo();
            // The first three characters are the misspelt word in its typed case. Using contains()
            // leaves open whether the ending character survives the undo.
            QVERIFY(editor.text().contains(typed.left(3)));
        }
    }

    // With CorrectOnMouseDown, a click in the text corrects the word just typed before the caret
    // moves away.
    void mouseDownCorrects_data()
    {
        QTest::addColumn<bool>("onMouseDown");
        QTest::addRow("on") << true;
        QTest::addRow("off") << false;
    }
    void mouseDownCorrects()
    {
        QFETCH(bool, onMouseDown);
        TestHost host;
        Preferences prefs(&host, host.highlighters());
        prefs.autoCorrect().list() = list({{"teh", "the"}});
        prefs.autoCorrect().list().correctOnMouseDown = onMouseDown;
        Editor &editor = host.editor();
        editor.setText("");
        // No ending character is typed, so the word is still uncorrected when the click arrives
        // and only the mouse path can change it.
        QTest::keyClicks(&editor, "teh");
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QCOMPARE(editor.text(), onMouseDown ? QString("the") : QString("teh"));
    }

    void disabledCorrectsNothingAsYouType()
    {
        TestHost host;
        Preferences prefs(&host, host.highlighters());
        prefs.autoCorrect().list() = list({{"teh", "the"}});
        // Everything else is as in the typing tests, where "teh " would become "the ", so this
        // flag alone makes the difference.
        prefs.autoCorrect().list().enabled = false;
        host.editor().setText("");
        QTest::keyClicks(&host.editor(), "teh ");
        QCOMPARE(host.editor().text(), QString("teh "));
    }
};

// The tests create widgets and send them key and mouse events, which needs a full QApplication.
QTEST_MAIN(tst_AutoCorrect)
#include "tst_AutoCorrect.moc"
