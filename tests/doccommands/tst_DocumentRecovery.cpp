#include "DocumentCommandsFixture.h"

namespace {

// The second run of this program, killed with its unsaved edit.
int journalChild(const QString &file)
{
    TestHost host;
    DocumentCommands commands(&host, [] { return false; });
    host.document().PerformFileOpen(file);
    host.editor().SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
    host.editor().insert(QStringLiteral("unsaved edit "));
    host.editor().setModified(true);
    if (!waitForJournal(commands.journal()) || commands.journal()->path().isEmpty())
        return 2;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return QCoreApplication::exec();
}

} // namespace

// The journal of unsaved work: what a killed run leaves is offered at the next start, and the
// journal keeps up with typing and goes with a save or a clean exit.
class tst_DocumentRecovery : public DocumentCommandsFixture
{
    Q_OBJECT

private slots:
    // kill -9 with an unsaved edit; the next start offers it back, and Recover opens it as a
    // modified document under its file name without touching the file.
    void recoveryAfterKill()
    {
        QDir(UnsavedJournal::folder()).removeRecursively();
        const QString file = path("recover.php");
        writeAll(file, "saved text\n");
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--journal-child", file, "-platform", "offscreen"});
        QVERIFY2(child.waitForReadyRead(30000), child.readAllStandardError().constData());
        QCOMPARE(child.readAllStandardOutput(), QByteArray("ready\n"));
        // Its owner runs: not offered.
        QCOMPARE(UnsavedJournal::orphans().size(), size_t(0));
        child.kill();
        QVERIFY(child.waitForFinished());

        Fixture f;
        f.answers = {SkinMessage::Yes};
        f.commands.offerRecovery();
        QCOMPARE(f.asked.size(), 1);
        QVERIFY(f.asked[0].startsWith("Recover unsaved changes to " + file + "?"));
        QCOMPARE(f.editor().text(), QString("unsaved edit saved text\n"));
        QCOMPARE(f.document().FileName(), file);
        QVERIFY(f.editor().isModified());
        QCOMPARE(f.editor().lineBreakStyle(), LineBreakStyle::LF);
        QCOMPARE(readAll(file), QByteArray("saved text\n"));
        QCOMPARE(UnsavedJournal::orphans().size(), size_t(0));
        f.editor().undo();
        QCOMPARE(f.editor().text(), QString("saved text\n"));
    }

    void laterKeepsDiscardDrops()
    {
        QDir(UnsavedJournal::folder()).removeRecursively();
        QDir().mkpath(UnsavedJournal::folder());
        writeAll(UnsavedJournal::folder() + "/1-1-1.journal",
                 UnsavedJournal::format("Untitled", LineBreakStyle::CRLF, false, "lost\r\nwork"));
        Fixture f;
        f.answers = {SkinMessage::Cancel};
        f.commands.offerRecovery();
        QCOMPARE(f.asked, QStringList{f.asked.value(0)});
        QVERIFY(f.asked.value(0).startsWith("Recover unsaved changes to Untitled?"));
        QCOMPARE(UnsavedJournal::orphans().size(), size_t(1));
        Fixture next;
        next.answers = {SkinMessage::No};
        next.commands.offerRecovery();
        QCOMPARE(UnsavedJournal::orphans().size(), size_t(0));
        QCOMPARE(next.editor().text(), QString());
    }

    void recoversUntitled()
    {
        QDir(UnsavedJournal::folder()).removeRecursively();
        QDir().mkpath(UnsavedJournal::folder());
        writeAll(UnsavedJournal::folder() + "/1-1-1.journal",
                 UnsavedJournal::format("Untitled", LineBreakStyle::CRLF, false, QByteArray("lost\r\nwork\0!", 12)));
        Fixture f;
        f.answers = {SkinMessage::Yes};
        f.commands.offerRecovery();
        QCOMPARE(f.document().FileName(), Document::untitled());
        QCOMPARE(f.editor().length(), 12);
        const auto *bytes = reinterpret_cast<const char *>(f.editor().SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        QCOMPARE(QByteArray(bytes, 12), QByteArray("lost\r\nwork\0!", 12));
        QVERIFY(f.editor().isModified());
        QCOMPARE(f.editor().lineBreakStyle(), LineBreakStyle::CRLF);
        QCOMPARE(UnsavedJournal::orphans().size(), size_t(0));
    }

    // The journal follows the document: written when modified, gone once saved or at a clean end.
    void journalGoesWithSaveAndCleanExit()
    {
        QDir(UnsavedJournal::folder()).removeRecursively();
        const QString file = path("journaled.php");
        writeAll(file, "a\n");
        QString journalPath;
        {
            Fixture f;
            f.open(file);
            f.editor().insert("b");
            QVERIFY(waitForJournal(f.commands.journal()));
            journalPath = f.commands.journal()->path();
            QVERIFY(QFile::exists(journalPath));
            QCOMPARE(QFileInfo(journalPath).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
            f.document().FileSave();
            f.host.tick();
            QVERIFY(!QFile::exists(journalPath));
            f.editor().insert("c");
            QVERIFY(waitForJournal(f.commands.journal()));
            journalPath = f.commands.journal()->path();
            QVERIFY(QFile::exists(journalPath));
            QVERIFY(readAll(journalPath).endsWith("cba\n"));
        }
        QVERIFY(!QFile::exists(journalPath));
        QCOMPARE(QDir(UnsavedJournal::folder()).entryList(QDir::Files), QStringList());
    }

    // A user who types a letter every half second never leaves a quiet time: the journal is
    // written while the typing goes on, and holds the letters typed until shortly before.
    void journalKeepsUpWithSteadyTyping()
    {
        QDir(UnsavedJournal::folder()).removeRecursively();
        const QString file = path("steady.php");
        writeAll(file, "<?php\n");
        Fixture f;
        f.open(file);
        f.editor().SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        int typed = 0;
        QTimer typist;
        typist.setInterval(500);
        connect(&typist, &QTimer::timeout, [&] {
            f.editor().SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, "x");
            ++typed;
        });
        f.editor().SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 1UL, "x");
        typist.start();
        // Sixteen letters: eight seconds of typing, twice the longest the journal may lag.
        QVERIFY(QTest::qWaitFor([&] { return !f.commands.journal()->path().isEmpty() || typed >= 16; }, 20000));
        QVERIFY2(typed < 16, "no journal while the user kept typing");
        QVERIFY(readAll(f.commands.journal()->path()).contains("<?php\nx"));
        typist.stop();
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    if (argc == 3 && qstrcmp(argv[1], "--journal-child") == 0)
        return journalChild(QString::fromLocal8Bit(argv[2]));
    tst_DocumentRecovery test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DocumentRecovery.moc"
#include "moc_DocumentCommandsFixture.cpp"
