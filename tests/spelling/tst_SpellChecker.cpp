/*
 * Exercises a spell checker that loads a Hunspell dictionary by its listed name, beside the
 * caller, and then judges words and offers corrections. Most tests go through load, which sets the
 * folders, starts the loading and waits for it, because without a loaded dictionary no word counts
 * as misspelt. Words the user adds go to one of two files in the user folder, a user dictionary or
 * a skip list, each named after the dictionary. Several tests therefore use a second checker on
 * the same folder to see what was saved. The rest cover refused names, failed saves and failed
 * loads.
 */
#include "base/AppError.h"
#include "spelling/SpellChecker.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The checker over the system's Hunspell dictionaries (hunspell-en-us and hunspell-fr).
class tst_SpellChecker : public QObject
{
    Q_OBJECT

    QTemporaryDir m_user;

    // Uses m_user unless the test passes another user folder. A failed check returns from this
    // helper and not from the test, which is then already marked as failed.
    void load(SpellChecker &checker, const QString &name, const QString &userFolder = QString())
    {
        checker.setFolders({QStringLiteral("/usr/share/hunspell")}, userFolder.isEmpty() ? m_user.path() : userFolder);
        QVERIFY2(checker.load(name), qPrintable(name + " is not listed: " + checker.dictionaryNames().join(", ")));
        // load only starts the work, so the state and the words may be checked after this wait and
        // not before.
        checker.waitLoaded();
        QVERIFY(checker.isLoaded());
        QCOMPARE(checker.dictionaryName(), name);
    }

    // Returns a marker for a file that cannot be opened, so that a missing file and an empty one
    // give different results in a comparison.
    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void init()
    {
        // One temporary folder serves the whole run, so it is emptied before each test and data
        // row; words saved by one test would otherwise count as correct in the next. It is made
        // again at the same path.
        QDir(m_user.path()).removeRecursively();
        QDir().mkpath(m_user.path());
    }

    void check_data()
    {
        QTest::addColumn<QString>("dictionary");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("correct");
        QTest::addRow("word") << "English" << "hello" << true;
        QTest::addRow("capitalised") << "English" << "Hello" << true;
        QTest::addRow("upper case") << "English" << "HELLO" << true;
        QTest::addRow("misspelt") << "English" << "helo" << false;
        // The capital is no excuse: a capitalised word is not passed as an unknown proper name.
        QTest::addRow("misspelt capitalised") << "English" << "Teh" << false;
        QTest::addRow("apostrophe inside") << "English" << "it's" << true;
        // The grave accent is taken for an apostrophe, so it`s is judged like it's.
        QTest::addRow("grave as apostrophe") << "English" << "it`s" << true;
        // Quotes around the word are dropped before the lookup, while the apostrophe inside it's
        // stays.
        QTest::addRow("quoted") << "English" << "'hello'" << true;
        QTest::addRow("single letter") << "English" << "q" << true;
        // helo is misspelt, yet helo2 passes: a word with a digit in it is not judged.
        QTest::addRow("digit") << "English" << "helo2" << true;
        QTest::addRow("empty") << "English" << "" << true;
        QTest::addRow("spaces") << "English" << "  " << true;
        QTest::addRow("spaces around") << "English" << " hello " << true;
        QTest::addRow("hyphenated") << "English" << "well-known" << true;
        QTest::addRow("accented French") << "French (France)" << "café" << true;
        QTest::addRow("misspelt French") << "French (France)" << "bonjoor" << false;
        // Needs a German dictionary in the system folder as well; without it the row fails in load
        // with the list of names that were found.
        QTest::addRow("German") << "German (Germany)" << "Straße" << true;
    }
    void check()
    {
        QFETCH(QString, dictionary);
        QFETCH(QString, word);
        QFETCH(bool, correct);
        SpellChecker checker;
        load(checker, dictionary);
        QCOMPARE(checker.check(word), correct);
        QCOMPARE(checker.check(word), correct); // from the cache
    }

    void nothingIsMisspeltWithoutDictionary()
    {
        SpellChecker checker;
        // With no dictionary each word passes, so text is not marked as wrong from end to end
        // while nothing is loaded.
        QVERIFY(checker.check(QStringLiteral("helo")));
        QVERIFY(checker.suggestions(QStringLiteral("helo")).isEmpty());
    }

    void suggestionsKeepTheCasePattern_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("expected");
        QTest::addRow("lower") << "teh" << "the";
        // The correction takes over the pattern of the misspelt word: Helo gives Hello and HELO
        // gives HELLO.
        QTest::addRow("capitalised") << "Helo" << "Hello";
        QTest::addRow("upper") << "HELO" << "HELLO";
    }
    void suggestionsKeepTheCasePattern()
    {
        QFETCH(QString, word);
        QFETCH(QString, expected);
        SpellChecker checker;
        load(checker, QStringLiteral("English"));
        const QStringList suggestions = checker.suggestions(word);
        QVERIFY2(suggestions.contains(expected), qPrintable(suggestions.join(", ")));
        // removeDuplicates returns how many entries it removed, so 0 means that none was offered
        // twice. It changes its list, hence the copy.
        QCOMPARE(QStringList(suggestions).removeDuplicates(), 0);
    }

    void userDictionaryIsKeptPerLanguage()
    {
        {
            SpellChecker checker;
            load(checker, QStringLiteral("English"));
            // Makes sure the dictionary does not know the word beforehand, as the checks after
            // adding it would prove nothing otherwise.
            QVERIFY(!checker.check(QStringLiteral("Veltranoish")));
            checker.addToUserDictionary(QStringLiteral("Veltranoish"));
            // The word was added with a capital but counts in any case, and the earlier answer for
            // it must not be served from the cache.
            QVERIFY(checker.check(QStringLiteral("veltranoish")));
            QVERIFY(checker.check(QStringLiteral("VELTRANOISH")));
            checker.addToUserDictionary(QStringLiteral("veltranoish")); // present: not doubled
            QCOMPARE(checker.userDictionaryPath(), m_user.filePath("English.user.dic"));
        }
        // One line for two additions: words are stored in lower case, each ended by CR LF.
        QCOMPARE(readFile(m_user.filePath("English.user.dic")), QByteArray("veltranoish\r\n"));
        SpellChecker again;
        load(again, QStringLiteral("English"));
        QVERIFY(again.check(QStringLiteral("Veltranoish")));
        // Saved words also serve as corrections. The file has veltranoish, and the capital comes
        // back from the misspelt word.
        QVERIFY(again.suggestions(QStringLiteral("Veltranoisj")).contains(QStringLiteral("Veltranoish")));
    }

    // A user dictionary that cannot be saved is reported, and the word still counts for the run.
    void unsavedUserDictionaryIsReported()
    {
        const QString blocked = m_user.filePath("blocked");
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly)); // a file where the folder should be
        file.close();
        SpellChecker checker;
        // Loading succeeds with an unusable user folder; the trouble shows when a word has to be
        // saved.
        load(checker, QStringLiteral("English"), blocked);
        QVERIFY_THROWS_EXCEPTION(AppError, checker.addToUserDictionary(QStringLiteral("Veltranoish")));
        QVERIFY(checker.check(QStringLiteral("Veltranoish")));
    }

    void skipListIsLowerCaseAndCountsAtOnce()
    {
        SpellChecker checker;
        load(checker, QStringLiteral("English"));
        QSignalSpy changed(&checker, &SpellChecker::wordsChanged);
        checker.addToSkipList(QStringLiteral("Wrold"));
        checker.addToSkipList(QStringLiteral("WROLD"));
        checker.addToSkipList(QStringLiteral("teh"));
        // Three additions give two signals, because WROLD is already in the list as wrold and
        // changes nothing.
        QCOMPARE(changed.size(), 2);
        QVERIFY(checker.check(QStringLiteral("wrold")));
        QVERIFY(checker.check(QStringLiteral("Teh")));
        // The name is the dictionary's name followed directly by skiplist.dic, with no dot between
        // them, unlike the user dictionary's English.user.dic.
        QCOMPARE(checker.skipListPath(), m_user.filePath("Englishskiplist.dic"));
        QCOMPARE(readFile(checker.skipListPath()), QByteArray("wrold\r\nteh\r\n"));
        // The list is read back with its dictionary, so that a later save keeps these words.
        SpellChecker again;
        load(again, QStringLiteral("English"));
        QCOMPARE(again.skipList(), (QStringList{"wrold", "teh"}));
    }

    // Two running instances on one user folder, each adding its words: the file keeps every word of
    // both, and each counts the other's words once it has saved.
    void twoInstancesKeepEachOthersWords_data()
    {
        QTest::addColumn<bool>("skip");
        QTest::addRow("user dictionary") << false;
        QTest::addRow("skip list") << true;
    }

    void twoInstancesKeepEachOthersWords()
    {
        QFETCH(bool, skip);
        SpellChecker a;
        SpellChecker b;
        // Both load before either adds a word, so each starts without the other's words and can
        // learn them only from the file.
        load(a, QStringLiteral("English"));
        load(b, QStringLiteral("English"));
        const auto add = [skip](SpellChecker &checker, const QString &word) {
            if (skip)
                checker.addToSkipList(word);
            else
                checker.addToUserDictionary(word);
        };
        add(a, QStringLiteral("Veltranoa"));
        add(b, QStringLiteral("veltranob"));
        // The second addition by a is what brings it b's word: saving reads the file first, adds
        // veltranoc to the two words there and keeps their order.
        add(a, QStringLiteral("veltranoc"));
        const QString path = skip ? a.skipListPath() : a.userDictionaryPath();
        QCOMPARE(readFile(path), QByteArray("veltranoa\r\nveltranob\r\nveltranoc\r\n"));
        // b learned this word when it saved its own. It has not saved since veltranoc was added,
        // so that word is not asked of it here.
        QVERIFY(b.check(QStringLiteral("veltranoa")));
        QVERIFY(a.check(QStringLiteral("veltranob")));
        if (skip)
            QCOMPARE(a.skipList(), (QStringList{"veltranoa", "veltranob", "veltranoc"}));
        SpellChecker later;
        load(later, QStringLiteral("English"));
        for (const char *word : {"veltranoa", "veltranob", "veltranoc"})
            QVERIFY2(later.check(QString::fromLatin1(word)), word);
    }

    // A link planted at the user dictionary's name is refused and named; its target stays.
    void userDictionaryNeverFollowsALink()
    {
        const QString victim = m_user.filePath("victim");
        {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("precious");
        }
        // The link is in place before loading, so the dictionary must load in spite of it; the
        // refusal comes with the save.
        QVERIFY(QFile::link(victim, m_user.filePath("English.user.dic")));
        SpellChecker checker;
        load(checker, QStringLiteral("English"));
        try {
            checker.addToUserDictionary(QStringLiteral("Veltranoish"));
            QFAIL("written through the link");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(m_user.filePath("English.user.dic")) && e.message().contains("symbolic link"),
                     qPrintable(e.message()));
        }
        QCOMPARE(readFile(victim), QByteArray("precious"));
        QVERIFY(checker.check(QStringLiteral("Veltranoish")));   // for the run, as a failed save leaves it
    }

    // In English the apostrophe belongs to the word, as in it's. In French it ends one, so that
    // l'eau is taken as two words.
    void apostropheDelimitsOnlyInFrench()
    {
        SpellChecker checker;
        load(checker, QStringLiteral("English"));
        QVERIFY(checker.isWordChar(U'\''));
        // Loads a second dictionary into the same checker, which must replace the word rules along
        // with the words.
        load(checker, QStringLiteral("French (France)"));
        QCOMPARE(checker.language(), QStringLiteral("French"));
        QVERIFY(!checker.isWordChar(U'\''));
        // Both accent characters stay word characters in French; just the plain apostrophe changes
        // its role.
        QVERIFY(checker.isWordChar(U'`'));
        QVERIFY(checker.isWordChar(U'\u00b4'));
        QVERIFY(checker.isWordChar(U'é'));
        QVERIFY(!checker.isWordChar(U' '));
        QVERIFY(!checker.isWordChar(U'<'));
    }

    // Only a listed name loads a dictionary, so no stored text reaches a file path.
    void unlistedNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addRow("parent folders") << "../../../tmp/evil";
        QTest::addRow("absolute") << "/usr/share/hunspell/en_US";
        // Refused although files of that name exist in the folder, because the list holds names
        // such as English and not file names.
        QTest::addRow("locale") << "en_US";
        QTest::addRow("empty") << "";
    }
    void unlistedNamesAreRefused()
    {
        QFETCH(QString, name);
        SpellChecker checker;
        checker.setFolders({QStringLiteral("/usr/share/hunspell")}, m_user.path());
        QVERIFY(!checker.load(name));
        QVERIFY(!checker.isLoading());
        QVERIFY(!checker.isLoaded());
        // The skip list's file name is made from the dictionary's name, so with none loaded there
        // is no file to save to, and the call throws instead of dropping the word.
        QVERIFY_THROWS_EXCEPTION(AppError, checker.addToSkipList(QStringLiteral("word")));
    }

    void unreadableDictionaryIsReported()
    {
        QTemporaryDir folder;
        // Two empty files are enough for an entry in the list: the names come from the files
        // present, not from their contents.
        QFile aff(folder.filePath("xx_XX.aff")), dic(folder.filePath("xx_XX.dic"));
        QVERIFY(aff.open(QIODevice::WriteOnly));
        QVERIFY(dic.open(QIODevice::WriteOnly));
        aff.close();
        dic.close();
        SpellChecker checker;
        checker.setFolders({folder.path()}, m_user.path());
        QCOMPARE(checker.dictionaryNames().size(), 1);
        // Removed after the listing, so the name is still accepted and load returns true; the
        // failure comes later and is told by the loadFailed signal.
        QFile::remove(dic.fileName());
        QSignalSpy failed(&checker, &SpellChecker::loadFailed);
        QVERIFY(checker.load(checker.dictionaryNames().first()));
        checker.waitLoaded();
        // waitLoaded must not return before the signal has been sent, since no event loop runs
        // between the two lines.
        QCOMPARE(failed.size(), 1);
        QVERIFY(!checker.isLoaded());
    }

    void loadingRunsBesideTheCaller()
    {
        SpellChecker checker;
        checker.setFolders({QStringLiteral("/usr/share/hunspell")}, m_user.path());
        // The spy has to exist before load is called, or a quick load could finish unseen.
        QSignalSpy loaded(&checker, &SpellChecker::dictionaryLoaded);
        QVERIFY(checker.load(QStringLiteral("English")));
        // load has returned and the work is still going on; the dictionary's name is already the
        // new one during that time.
        QVERIFY(checker.isLoading());
        QCOMPARE(checker.dictionaryName(), QStringLiteral("English"));
        // Runs the event loop until the signal arrives, for at most ten seconds.
        QVERIFY(loaded.wait(10000));
        QVERIFY(checker.isLoaded());
        // A rejected word is the real proof of a loaded dictionary, as without one helo would
        // pass.
        QVERIFY(!checker.check(QStringLiteral("helo")));
    }
};

// Provides a QCoreApplication, which the signal wait above needs for its event loop, without
// requiring a display.
QTEST_GUILESS_MAIN(tst_SpellChecker)
#include "tst_SpellChecker.moc"
