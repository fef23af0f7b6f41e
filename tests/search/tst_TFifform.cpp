/*
 * Runs the dialog that replaces text in a list of files, against real files in a temporary folder,
 * and compares the bytes on disk afterwards. A typical test writes its files, adds them through
 * the dialog's folder and file list, fills the find and replace boxes and starts the run. Closing
 * messages go to a responder set on the host, which stores them and answers Ok, while a run that
 * has to stop throws AppError. The remaining tests look at the button states, the folder shown on
 * opening and the file filter.
 */
#include "base/AppError.h"
#include "base/SkinMessage.h"
#include "document/Document.h"
#include "search/TFifform.h"
#include "settings/RegistryStore.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "TestHost.h"

// "Find/Replace In All Files" as a user drives it: files added from folders, Replace All, the
// summary or the failure.
class tst_TFifform : public QObject
{
    Q_OBJECT

    // What the run says at its end.
    enum Said { Processed, Unencodable, NothingFound };

    // Shared by the tests and their rows, so each test keeps to subfolders of its own. Several use
    // the row's tag as a folder name, so such a tag must not contain a slash.
    QTemporaryDir m_dir;

    // Writes the bytes as they are, with no translation of line ends, and creates missing parent
    // folders. The file is closed when f goes out of scope, so its content is complete before the
    // caller uses the path.
    QString makeFile(const QString &relative, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Browses to the file's folder, selects it in the file list and adds it.
    static void addFile(TFifform &fif, const QString &path)
    {
        // The folder comes first because the file list shows the files of that folder. A name that
        // the current filter hides would not be found there.
        fif.setDirectory(QFileInfo(path).absolutePath());
        const QList<QListWidgetItem *> items = fif.filefile()->findItems(QFileInfo(path).fileName(), Qt::MatchExactly);
        // A failure here leaves this helper but not the test that called it; the test goes on,
        // already marked as failed.
        QCOMPARE(items.size(), 1);
        fif.filefile()->setCurrentItem(items.constFirst());
        fif.addClick();
    }

    // Pastes text into a text box as a user does (Ctrl+V).
    static void pasteInto(PlainTextBox *box, const QString &text)
    {
        QApplication::clipboard()->setText(text);
        // With the old content selected, the paste replaces it rather than adding to it.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        // Guards the tests' input: what the box hands back must be the pasted text, character for
        // character.
        QCOMPARE(box->toPlainText(), text);
    }

    // Replace All on one file with texts pasted into the two boxes; returns what was said.
    QStringList replaceInOneFile(const QString &path, const QString &find, const QString &replace, bool ignoreCase)
    {
        // The host is declared before the dialog that holds on to it, so it is destroyed after it.
        TestHost host;
        TFifform fif(&host);
        QStringList said;
        host.bsSkinMessage1().setResponder([&](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            said << text;
            return SkinMessage::Ok;
        });
        addFile(fif, path);
        pasteInto(fif.fmemo(), find);
        pasteInto(fif.rmemo(), replace);
        fif.ignorecase()->setChecked(ignoreCase);
        // Brings the buttons up to date by hand instead of waiting for the timer. It must come
        // before the click, since click() does nothing on a disabled button.
        fif.Timer1Timer();
        fif.rep()->click();
        return said;
    }

private slots:
    void initTestCase()
    {
        // Test mode is switched on before the settings path is asked for, so that a path taken
        // from QStandardPaths leads to the test location and not to the user's own settings.
        // Removing the file keeps an earlier run from influencing this one.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
    }

    void replaceAll_data()
    {
        QTest::addColumn<QByteArray>("one");
        QTest::addColumn<QByteArray>("two");
        // Adds the first file to the list a second time, so that one run goes through it twice.
        QTest::addColumn<bool>("twice");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<QByteArray>("oneAfter");
        QTest::addColumn<QByteArray>("twoAfter");

        QTest::addRow("two folders, line breaks kept") << QByteArray("foo\r\nx\r\n") << QByteArray("a foo\nfoo\n") << false
                                                      << "foo" << "bar" << true << QByteArray("bar\r\nx\r\n")
                                                      << QByteArray("a bar\nbar\n");
        // The second file holds no match. It stays as it is, and the closing message is still the
        // one for success, because another file was changed.
        QTest::addRow("ignore case on") << QByteArray("Foo FOO foo") << QByteArray("x") << false << "foo" << "bar" << true
                                        << QByteArray("bar bar bar") << QByteArray("x");
        QTest::addRow("ignore case off") << QByteArray("Foo FOO foo") << QByteArray("x") << false << "foo" << "bar"
                                         << false << QByteArray("Foo FOO bar") << QByteArray("x");
        // The find text has a bare line feed but must match \r\n in the first file and \n in the
        // second. The later "<b>" of the first file is followed by "<i>", so it stays.
        QTest::addRow("two-line find text") << QByteArray("<b>\r\n</b>\r\n<b>\r\n<i>") << QByteArray("<b>\n</b>") << false
                                            << "<b>\n</b>" << "<br>" << true << QByteArray("<br>\r\n<b>\r\n<i>")
                                            << QByteArray("<br>");
        // The second pass works on the result of the first: "ab" becomes "aab", and then both
        // letters double again to give "aaaab".
        QTest::addRow("same file twice") << QByteArray("ab") << QByteArray("x") << true << "a" << "aa" << true
                                         << QByteArray("aaaab") << QByteArray("x");
    }

    void replaceAll()
    {
        QFETCH(QByteArray, one);
        QFETCH(QByteArray, two);
        QFETCH(bool, twice);
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(bool, ignoreCase);
        QFETCH(QByteArray, oneAfter);
        QFETCH(QByteArray, twoAfter);

        TestHost host;
        TFifform fif(&host);
        QStringList said;
        host.bsSkinMessage1().setResponder([&](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            said << text;
            return SkinMessage::Ok;
        });
        // Both files are called page.php and differ in their folder alone, so the run has to keep
        // full paths although the list shows the bare name.
        const QString first = makeFile(QString("%1/a/page.php").arg(QTest::currentDataTag()), one);
        const QString second = makeFile(QString("%1/b/page.php").arg(QTest::currentDataTag()), two);
        addFile(fif, first);
        if (twice)
            addFile(fif, first);
        addFile(fif, second);
        QCOMPARE(fif.list()->item(0)->text(), QString("page.php"));
        fif.fmemo()->setPlainText(find);
        fif.rmemo()->setPlainText(replace);
        fif.ignorecase()->setChecked(ignoreCase);
        fif.Timer1Timer();
        QVERIFY(fif.rep()->isEnabled());
        fif.repClick();
        // Comparing the whole list also proves that a single message was shown for the run.
        QCOMPARE(said, QStringList{"Files have been successfully processed"});
        QCOMPARE(read(first), oneAfter);
        QCOMPARE(read(second), twoAfter);
    }

    // Files are matched as the editor shows them: UTF-8, or else the 8-bit code page, in which é
    // is the byte E9; the replacement is written in the file's own encoding.
    void filesInTheirOwnEncoding_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<bool>("ignoreCase");
        QTest::addColumn<QByteArray>("after");
        // A value of Said, which picks the message the test expects.
        QTest::addColumn<int>("said");

        QTest::addRow("8-bit file, exact case") << QByteArray("caf\xe9 CAF\xc9\r\n") << "café" << "thé" << false
                                                << QByteArray("th\xe9 CAF\xc9\r\n") << int(Processed);
        // Ignoring case has to reach beyond ASCII: C9 is "É", which now matches "é" and is
        // replaced as well.
        QTest::addRow("8-bit file, ignoring case") << QByteArray("caf\xe9 CAF\xc9\r\n") << "café" << "thé" << true
                                                   << QByteArray("th\xe9 th\xe9\r\n") << int(Processed);
        QTest::addRow("UTF-8 file, exact case") << QByteArray("caf\xc3\xa9 CAF\xc3\x89") << "café" << "thé" << false
                                                << QByteArray("th\xc3\xa9 CAF\xc3\x89") << int(Processed);
        QTest::addRow("UTF-8 file, ignoring case") << QByteArray("caf\xc3\xa9 CAF\xc3\x89") << "café" << "thé" << true
                                                   << QByteArray("th\xc3\xa9 th\xc3\xa9") << int(Processed);
        // The byte FF cannot occur in UTF-8, which makes this an 8-bit file and "é" the single
        // byte E9. The expected literal is split in two because the "b" would otherwise be read as
        // a further digit of the hex escape.
        QTest::addRow("8-bit file, ASCII found, replacement in its code page")
            << QByteArray("a-b \xff") << "-" << "é" << true << QByteArray("a\xe9" "b \xff") << int(Processed);
        // The byte FF is "ÿ", and the find text is its capital. Latin-1 has no byte for that
        // capital, so the match depends on comparing characters rather than bytes.
        QTest::addRow("8-bit file, capital Y with diaeresis ignoring case") << QByteArray("\xff!") << "Ÿ" << "y" << true
                                                                           << QByteArray("y!") << int(Processed);
        QTest::addRow("8-bit file cannot hold the replacement: unchanged, said")
            << QByteArray("caf\xe9") << "é" << "Ω" << false << QByteArray("caf\xe9") << int(Unencodable);
        // The replacement does not fit the code page here either, but with no match nothing has to
        // be written, so the file is not reported as one that could not hold it.
        QTest::addRow("8-bit file without a match: nothing to hold, nothing changed")
            << QByteArray("caf\xe9") << "x" << "Ω" << false << QByteArray("caf\xe9") << int(NothingFound);
        // The result has to be F6, the KOI8-R byte for "Ж", and the C9 after the match must
        // survive untouched.
        QTest::addRow("KOI8-R page, in the set it declares")
            << QByteArray("<meta charset=koi8-r>\xf0\xd2\xc9") << "Пр" << "Ж" << false
            << QByteArray("<meta charset=koi8-r>\xf6\xc9") << int(Processed);
        // The character 95 5C ends in the byte value of a backslash. A search through the bytes
        // would cut it in half; just the separate backslash between "a" and "b" may change.
        QTest::addRow("Shift_JIS page: a trail byte that is a backslash is no backslash")
            << QByteArray("<meta charset=shift_jis>\x95\x5c a\\b") << "\\" << "/" << false
            << QByteArray("<meta charset=shift_jis>\x95\x5c a/b") << int(Processed);
        QTest::addRow("Shift_JIS page, a letter replaced")
            << QByteArray("<meta charset=shift_jis>\x95\x5c\x93\xfa") << "表" << "日" << true
            << QByteArray("<meta charset=shift_jis>\x93\xfa\x93\xfa") << int(Processed);
        // Plain ASCII is valid UTF-8 too, so the bytes alone do not settle the encoding. The
        // declared charset does, and "ò" is written as F2 instead of C3 B2.
        QTest::addRow("ASCII page declaring Latin-1 gets Latin-1") << QByteArray("<meta charset=iso-8859-1>Cio")
                                                                   << "Cio" << "Ciò" << false
                                                                   << QByteArray("<meta charset=iso-8859-1>Ci\xf2") << int(Processed);
    }

    void filesInTheirOwnEncoding()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(bool, ignoreCase);
        QFETCH(QByteArray, after);
        QFETCH(int, said);
        const QString path = makeFile(QString("encoding/%1/page.php").arg(QTest::currentDataTag()), before);
        const QStringList messages = replaceInOneFile(path, find, replace, ignoreCase);
        QCOMPARE(read(path), after);
        // One message is expected whatever the outcome, and the branches below rely on it when
        // they take the first.
        QCOMPARE(messages.size(), 1);
        if (said == Unencodable) {
            QVERIFY2(messages.constFirst().startsWith("Files have been processed, except these, left unchanged because "
                                                      "the replacement holds characters that their 8-bit code page "
                                                      "cannot hold"),
                     qPrintable(messages.constFirst()));
            // The names of the unchanged files follow the explanation, so with one file listed the
            // message ends in its path.
            QVERIFY(messages.constFirst().endsWith(QDir::toNativeSeparators(path)));
        } else if (said == NothingFound) {
            QCOMPARE(messages.constFirst(), QString("The listed file does not hold the text to find; it was not changed."));
        } else {
            QCOMPARE(messages.constFirst(), QString("Files have been successfully processed"));
        }
    }

    // Italian pages in Latin-1, one declaring it and one declaring nothing: "ò" is found in both
    // and written as their byte; a second run finds nothing and says so.
    void latin1PagesAndWhatTheRunSays()
    {
        TestHost host;
        TFifform fif(&host);
        QStringList said;
        host.bsSkinMessage1().setResponder([&](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            said << text;
            return SkinMessage::Ok;
        });
        const QString declared =
            makeFile("latin1/a/index.html", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"
                                            "\n<p>Ci\xf2 per\xf2</p>\n");
        // Nothing is declared here, but F2 followed by a space is not valid UTF-8, so the page is
        // read in the 8-bit code page.
        const QString undeclared = makeFile("latin1/b/index.html", "<p>Ci\xf2 \xe8</p>\n");
        addFile(fif, declared);
        addFile(fif, undeclared);
        pasteInto(fif.fmemo(), "ò");
        pasteInto(fif.rmemo(), "ó");
        fif.Timer1Timer();
        fif.repClick();
        QCOMPARE(said, QStringList{"Files have been successfully processed"});
        QCOMPARE(read(declared), QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"
                                            "\n<p>Ci\xf3 per\xf3</p>\n"));
        QCOMPARE(read(undeclared), QByteArray("<p>Ci\xf3 \xe8</p>\n"));
        // The list and the boxes are still filled after a run. With each "ò" replaced by "ó", the
        // same run now finds nothing in either file.
        fif.repClick();
        QCOMPARE(said.size(), 2);
        QCOMPARE(said.constLast(), QString("None of the 2 listed files holds the text to find; no file was changed."));
    }

    // What is pasted into the boxes is what is looked for and written.
    void textBoxesKeepTheirCharacters_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replace");
        QTest::addColumn<QString>("after");
        // QTextDocument::toPlainText() turns a no-break space into an ordinary one. With that, the
        // find text would match the first "a b" as well, which must stay.
        QTest::addRow("no-break space is not a space") << "a b a\u00a0b" << "a\u00a0b" << "c" << "a b c";
        // U+2028 has to reach the file as that one character and not as a line break.
        QTest::addRow("line separator is one character") << "x-y\r\n" << "-" << "\u2028" << "x\u2028y\r\n";
        // The lengths are given because a NUL would otherwise end the string early. The result has
        // five characters: "a", "[", NUL, "]" and "b".
        QTest::addRow("NUL characters") << QString::fromUtf8("a\0b", 3) << QString::fromUtf8("\0", 1) << QString::fromUtf8("[\0]", 3)
                                        << QString::fromUtf8("a[\0]b", 5);
    }

    void textBoxesKeepTheirCharacters()
    {
        QFETCH(QString, before);
        QFETCH(QString, find);
        QFETCH(QString, replace);
        QFETCH(QString, after);
        const QString path = makeFile(QString("boxes/%1.txt").arg(QTest::currentDataTag()), before.toUtf8());
        QCOMPARE(replaceInOneFile(path, find, replace, true), QStringList{"Files have been successfully processed"});
        QCOMPARE(QString::fromUtf8(read(path)), after);
    }

    // The files are handled in the order they were added. What was written before the failure
    // stays written, the locked file keeps its content and the file after it is not reached.
    void readOnlyFileStopsTheRun()
    {
        TestHost host;
        TFifform fif(&host);
        QStringList said;
        host.bsSkinMessage1().setResponder([&](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            said << text;
            return SkinMessage::Ok;
        });
        const QString done = makeFile("ro/1.php", "foo");
        const QString locked = makeFile("ro/2.php", "foo");
        const QString after = makeFile("ro/3.php", "foo");
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        for (const QString &path : {done, locked, after})
            addFile(fif, path);
        fif.fmemo()->setPlainText("foo");
        fif.rmemo()->setPlainText("bar");
        QVERIFY_THROWS_EXCEPTION(AppError, fif.repClick());
        // The exception takes the place of the closing message; the user must not be told of
        // success as well.
        QVERIFY(said.isEmpty());
        QCOMPARE(read(done), QByteArray("bar"));
        QCOMPARE(read(locked), QByteArray("foo"));
        QCOMPARE(read(after), QByteArray("foo"));
        // No temporary file is left beside them.
        QCOMPARE(QDir(m_dir.filePath("ro")).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }

    // A link among the listed files is followed only inside its folder: one leading out of the
    // tree stops the run before any file changes, and the file it leads to stays as it was.
    void linksAreNotFollowedOutOfTheTree()
    {
        const QString outside = makeFile("elsewhere/secret.php", "foo");
        const QString inside = makeFile("tree/real.php", "foo");
        const QString first = makeFile("tree/first.php", "foo");
        QVERIFY(QFile::link(inside, m_dir.filePath("tree/inner.php")));
        QVERIFY(QFile::link(outside, m_dir.filePath("tree/outer.php")));
        {
            TestHost host;
            TFifform fif(&host);
            // The link that leads out is added last. That first.php is still unchanged afterwards
            // shows that the links are checked before the first file is written.
            for (const QString &name : {"first.php", "inner.php", "outer.php"})
                addFile(fif, m_dir.filePath("tree/") + name);
            fif.fmemo()->setPlainText("foo");
            fif.rmemo()->setPlainText("bar");
            // Caught by hand because the text of the message is checked too. QFAIL ends the test
            // if the run goes through.
            try {
                fif.repClick();
                QFAIL("replaced");
            } catch (const AppError &e) {
                QVERIFY2(e.message().contains("outside its folder"), qPrintable(e.message()));
            }
            QCOMPARE(read(outside), QByteArray("foo"));
            QCOMPARE(read(first), QByteArray("foo"));
            QCOMPARE(read(inside), QByteArray("foo"));
        }
        // A link inside the tree leads to its file, which changes; the link stays a link.
        QFile::remove(m_dir.filePath("tree/outer.php"));
        // With the outer link gone, the inner one is listed on its own, so the run is allowed.
        const QStringList said = replaceInOneFile(m_dir.filePath("tree/inner.php"), "foo", "bar", false);
        QCOMPARE(said.size(), 1);
        QCOMPARE(read(inside), QByteArray("bar"));
        // Putting a finished file in the link's place would turn the link into a plain file, so
        // the new content has to go to the file it leads to.
        QVERIFY(QFileInfo(m_dir.filePath("tree/inner.php")).isSymLink());
        QCOMPARE(read(outside), QByteArray("foo"));
    }

    // A full disk during Replace All: the message names the cause, the file that did not fit keeps
    // its old bytes, and no temporary file is left. On a small tmpfs where the test may mount one,
    // else with a file size limit.
    void fullDiskStopsTheRun()
    {
        QTemporaryDir small;
        const QByteArray folder = QFile::encodeName(small.path());
        // Mounting needs root and may still fail, in a container for example. The test then takes
        // the file size limit instead of being skipped.
        const bool mounted = ::geteuid() == 0
            && ::system(("mount -t tmpfs -o size=256k tmpfs '" + folder + "' 2>/dev/null").constData()) == 0;
        // Runs on every way out, including a failed check that returns early. Being declared after
        // the temporary folder, it unmounts before that folder is removed.
        const auto unmount = qScopeGuard([&] {
            if (mounted)
                ::system(("umount '" + folder + "'").constData());
        });
        const QString grows = small.filePath("grows.php");
        {
            QFile f(grows);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 20000 lines of 4 bytes are 80000 bytes, and with 10 bytes a line the result takes
            // 200000. Old and new together exceed the 262144 bytes of the tmpfs, and the new file
            // alone exceeds the limit of 102400 used otherwise, while the old one fits both.
            f.write(QByteArray("foo\n").repeated(20000));   // 80 KB, 240 KB once replaced
        }
        TestHost host;
        TFifform fif(&host);
        addFile(fif, grows);
        fif.fmemo()->setPlainText("foo");
        fif.rmemo()->setPlainText("foofoofoo");
        rlimit old;
        ::getrlimit(RLIMIT_FSIZE, &old);
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error that the run can report.
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        if (!mounted) {
            // The hard limit keeps its value, because an ordinary user could not raise it again to
            // restore the old settings.
            const rlimit limit = {100 * 1024, old.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // The message is kept and checked later, so that no failing check can return while the
        // limit and the signal handling of the whole process are still changed.
        QString message;
        try {
            fif.repClick();
        } catch (const AppError &e) {
            message = e.message();
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
        // These are the system's texts for ENOSPC and EFBIG, so the cause has to be passed on from
        // the failed write.
        QVERIFY2(message.contains(mounted ? "No space left on device" : "File too large"), qPrintable(message));
        QCOMPARE(read(grows), QByteArray("foo\n").repeated(20000));
        QCOMPARE(QDir(small.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"grows.php"});
    }

    void buttonStatesAndRemove()
    {
        TestHost host;
        TFifform fif(&host);
        const QString path = makeFile("states/x.txt", "x");
        fif.Timer1Timer();
        QVERIFY(!fif.rep()->isEnabled());
        addFile(fif, path);
        // The list accepts the same file twice, which the check at the end relies on.
        addFile(fif, path);
        fif.Timer1Timer();
        QVERIFY(fif.add()->isEnabled());
        QVERIFY(!fif.rep()->isEnabled());   // no find text yet
        // No row of the list has been chosen yet, so there is nothing to remove.
        QVERIFY(!fif.rem()->isEnabled());
        fif.fmemo()->setPlainText("x");
        fif.list()->setCurrentRow(1);
        fif.Timer1Timer();
        QVERIFY(fif.rep()->isEnabled());
        QVERIFY(fif.rem()->isEnabled());
        // Removes the chosen row and not the file as such: of the two equal entries one remains.
        fif.remClick();
        QCOMPARE(fif.list()->count(), 1);
    }

    void showingFollowsTheDocumentsFolder_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addRow("untitled document: the folder shown last") << false;
        QTest::addRow("saved document: its folder") << true;
    }

    void showingFollowsTheDocumentsFolder()
    {
        QFETCH(bool, saved);
        const QString last = QFileInfo(makeFile("shown/last/x.txt", "x")).absolutePath();
        const QString page = makeFile("shown/site/page.php", "x");
        TestHost host;
        TFifform fif(&host);
        // Sets the folder to fall back on; for a saved document, opening the dialog has to replace
        // it with the document's own.
        fif.setDirectory(last);
        if (saved)
            host.document().SetFileName(page);
        fif.findinfilesmenuClick();
        QCOMPARE(fif.directory(), saved ? QFileInfo(page).absolutePath() : last);
        // The window is modal, yet the call that opened it has returned, so the test can look at
        // it and hide it without an event loop.
        QVERIFY(fif.isModal());
        fif.hide();
    }

    void filterChoosesTheFilesListed_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("listed");
        // The script d.js and the file without an extension are left out here, though other
        // filters list them. "b.PHP" shows that the case of an extension does not matter.
        QTest::addRow("all supported types") << 0 << QStringList{"a.html", "b.PHP", "c.txt"};
        QTest::addRow("PHP files") << 2 << QStringList{"b.PHP"};
        QTest::addRow("JavaScript files") << 5 << QStringList{"d.js"};
        QTest::addRow("all files") << 6 << QStringList{"a.html", "b.PHP", "c.txt", "d.js", "e"};
    }

    void filterChoosesTheFilesListed()
    {
        QFETCH(int, filter);
        QFETCH(QStringList, listed);
        for (const char *name : {"a.html", "b.PHP", "c.txt", "d.js", "e"})
            makeFile(QString("filter/") + name, "x");
        TestHost host;
        TFifform fif(&host);
        fif.setDirectory(m_dir.filePath("filter"));
        // Chosen after the folder, so the list already on show has to be filled again when the
        // filter changes.
        fif.filefilter()->setCurrentIndex(filter);
        QStringList shown;
        for (int i = 0; i < fif.filefile()->count(); ++i)
            shown << fif.filefile()->item(i)->text();
        // The order counts as well: the names are expected alphabetically.
        QCOMPARE(shown, listed);
    }
};

// Supplies main() with the application object that the widgets and the clipboard need. The moc
// output is included below because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_MAIN(tst_TFifform)
#include "tst_TFifform.moc"
