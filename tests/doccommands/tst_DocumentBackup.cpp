/*
 * Runs the backup tick by hand on real files and checks which .bak files appear, what they hold
 * and what the user is told. Each test builds a temporary folder of its own, opens a file through
 * the fixture, edits the text and calls Timer2Timer, then reads the folder back. With no answers
 * scripted the fixture still records the question, so a reported failure shows up as an entry in
 * asked.
 */
#include "DocumentCommandsFixture.h"

// The backup a save leaves beside the file: written once a session, never through a link, a
// failure reported once.
class tst_DocumentBackup : public DocumentCommandsFixture
{
    Q_OBJECT

private slots:
    void backup_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("backup");
        // The dot in the folder's name must not count as the start of an extension: only the
        // ending of page.php is replaced.
        QTest::addRow("page.php") << "my.site/page.php" << true << "my.site/page.bak";
        QTest::addRow("unmodified") << "my.site/page.php" << false << "";
        // Replacing the extension would give old.bak again, the document itself, so .bak is
        // appended instead.
        QTest::addRow("a .bak document") << "old.bak" << true << "old.bak.bak";
        QTest::addRow("no extension") << "notes" << true << "notes.bak";
        // The leading dot begins the name rather than an extension, so the whole name is kept in
        // front of .bak.
        QTest::addRow("hidden file") << ".htaccess" << true << ".htaccess.bak";
        QTest::addRow("Untitled") << "" << true << "";
    }

    void backup()
    {
        QFETCH(QString, document);
        QFETCH(bool, modified);
        QFETCH(QString, backup);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("my.site");
        Fixture f;
        if (!document.isEmpty()) {
            writeAll(dir.filePath(document), "line one\nline two\n");
            f.open(dir.filePath(document));
        }
        if (modified) {
            // The text goes in at the caret, and the expected bytes need it before "line one".
            f.editor().SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
            f.editor().insert("edited ");
        }
        f.commands.Timer2Timer();
        // Hidden is needed for .htaccess and its backup; the folder my.site itself is not counted,
        // as only files are listed.
        const QStringList written = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)
                                    + QDir(dir.filePath("my.site")).entryList(QDir::Files);
        // The document, plus a backup if one is due, less the document for Untitled: page.php
        // gives 1 + 1 - 0 = 2 files, the unmodified page 1 and Untitled 1 + 0 - 1 = 0.
        QCOMPARE(written.size(), 1 + (backup.isEmpty() ? 0 : 1) - (document.isEmpty() ? 1 : 0));
        if (!backup.isEmpty()) {
            QCOMPARE(readAll(dir.filePath(backup)), QByteArray("edited line one\nline two\n"));
            // Edited again: the next tick brings the backup up to date.
            f.editor().insert("again ");
            f.commands.Timer2Timer();
            QCOMPARE(readAll(dir.filePath(backup)), QByteArray("again edited line one\nline two\n"));
        }
        QCOMPARE(f.asked, QStringList());
    }

    // A cloned repository holding "index.bak -> ../.profile": the backup tick leaves .profile as it
    // is and names the link; the document itself, a link or not, still saves (through its link).
    void backupNeverFollowsALink_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("documentLinked");
        QTest::addColumn<QString>("told");
        QTest::addRow("symbolic link") << "link" << false << "symbolic link";
        QTest::addRow("second hard link") << "hard" << false << "hard link";
        QTest::addRow("symbolic link, the document a link too") << "link" << true << "symbolic link";
    }

    void backupNeverFollowsALink()
    {
        QFETCH(QString, planted);
        QFETCH(bool, documentLinked);
        QFETCH(QString, told);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("repo");
        QDir(dir.path()).mkpath("real");
        const QString profile = dir.filePath(".profile");
        writeAll(profile, "export PATH\n");
        const QString bak = dir.filePath("repo/index.bak");
        // The symbolic link is relative to repo, where it lies, so it leads one level up to
        // .profile. A hard link has no target to read: it is a second name for the same file,
        // which is why the two cases are told apart in the message.
        if (planted == "link")
            QVERIFY(QFile::link("../.profile", bak));
        else
            QCOMPARE(::link(QFile::encodeName(profile).constData(), QFile::encodeName(bak).constData()), 0);
        const QString page = dir.filePath("repo/index.php");
        // The bytes are written to file, while page is the path that gets opened; the two differ
        // only when the document is itself a link.
        const QString file = documentLinked ? dir.filePath("real/index.php") : page;
        writeAll(file, "<p>page</p>\n");
        if (documentLinked)
            QVERIFY(QFile::link("../real/index.php", page));
        Fixture f;
        f.open(page);
        f.editor().insert("edited ");
        f.commands.Timer2Timer();
        f.commands.Timer2Timer();
        QCOMPARE(f.asked.size(), 1);   // once, not every tick
        QVERIFY2(f.asked[0].contains(QDir::toNativeSeparators(bak)) && f.asked[0].contains(told), qPrintable(f.asked[0]));
        QCOMPARE(readAll(profile), QByteArray("export PATH\n"));
        f.host.runGuarded([&] { f.document().FileSave(); });
        QCOMPARE(readAll(file), QByteArray("edited <p>page</p>\n"));
        // The save must write through the link, not put a plain file in its place.
        QCOMPARE(QFileInfo(page).isSymLink(), documentLinked);
        QCOMPARE(readAll(profile), QByteArray("export PATH\n"));
        QCOMPARE(f.asked.size(), 1);
    }

    // A backup that cannot be written is reported once; after one has succeeded, again.
    void unwritableBackupReportedOnce()
    {
        QTemporaryDir dir;
        Fixture f;
        writeAll(dir.filePath("page.php"), "x\n");
        f.open(dir.filePath("page.php"));
        f.editor().insert("y");
        QVERIFY(QDir(dir.path()).mkdir("page.bak"));   // a folder where the backup goes
        for (int i = 0; i < 3; ++i)
            f.commands.Timer2Timer();
        QCOMPARE(f.asked.size(), 1);
        QVERIFY(f.asked[0].contains("page.bak"));
        QVERIFY(QDir(dir.path()).rmdir("page.bak"));
        // With the folder gone this tick succeeds, which makes the next failure worth reporting
        // again.
        f.commands.Timer2Timer();
        QCOMPARE(readAll(dir.filePath("page.bak")), QByteArray("yx\n"));
        QVERIFY(QFile::remove(dir.filePath("page.bak")));
        QVERIFY(QDir(dir.path()).mkdir("page.bak"));
        f.commands.Timer2Timer();
        f.commands.Timer2Timer();
        // Five failing ticks in all, but one report for each run of failures: 1 before the success
        // and 1 after it.
        QCOMPARE(f.asked.size(), 2);
    }
};

DOCUMENT_COMMANDS_TEST_MAIN(tst_DocumentBackup)

#include "tst_DocumentBackup.moc"
#include "moc_DocumentCommandsFixture.cpp"
