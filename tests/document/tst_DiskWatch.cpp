#include "base/SkinMessage.h"
#include "document/DiskWatch.h"
#include "document/Document.h"
#include "document/Highlighters.h"
#include "editing/Editor.h"
#include "settings/RegistryStore.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Another program changes the open document's file: a shell writes, replaces or deletes it while
// the document is open, and the real file-system watcher reports it.
class tst_DiskWatch : public QObject
{
    Q_OBJECT

private:
    struct Fixture
    {
        QWidget owner;
        SkinMessage messages{&owner};
        Editor *editor = new Editor(&owner);
        Highlighters highlighters;
        Document document{editor, &highlighters, &messages, &owner};
        QStringList asked;
        QList<SkinMessage::Answer> answers;

        Fixture()
        {
            messages.setResponder([this](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
                asked << text;
                return answers.isEmpty() ? SkinMessage::No : answers.takeFirst();
            });
        }
        int caretLine() const
        {
            return int(editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                             editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
        }
    };

    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

    static void shell(const QString &script, const QString &file)
    {
        QProcess sh;
        sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, QStringLiteral("sh"), file});
        QVERIFY(sh.waitForFinished());
        QCOMPARE(sh.exitCode(), 0);
    }
    static QByteArray read(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        QVERIFY(m_dir.isValid());
    }

    // Written in place and replaced by rename (as git and most editors do): the same question.
    void changeOnDiskOffersReload_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addRow("written in place") << QStringLiteral("printf 'one\\nTWO\\nthree\\nfour\\n' > \"$1\"");
        QTest::addRow("replaced by rename")
            << QStringLiteral("printf 'one\\nTWO\\nthree\\nfour\\n' > \"$1.new\" && mv \"$1.new\" \"$1\"");
    }
    void changeOnDiskOffersReload()
    {
        QFETCH(QString, writer);
        const QString file = path(QStringLiteral("page.php"));
        QFile::remove(file);
        shell(QStringLiteral("printf 'one\\ntwo\\nthree\\nfour\\n' > \"$1\""), file);
        Fixture f;
        f.document.PerformFileOpen(file);
        f.editor->SendScintilla(QsciScintillaBase::SCI_GOTOLINE, 2UL);
        f.answers = {SkinMessage::Yes};
        shell(writer, file);
        QTRY_COMPARE_WITH_TIMEOUT(f.asked.size(), 1, 10000);
        QCOMPARE(f.asked[0], file + QStringLiteral(" was changed on disk. Reload it?"));
        QCOMPARE(f.editor->text(), QStringLiteral("one\nTWO\nthree\nfour\n"));
        QCOMPARE(f.caretLine(), 2);
        QVERIFY(!f.editor->isModified());
        // The reloaded file is the one on disk now: its save asks nothing.
        f.editor->insert(QStringLiteral("x"));
        QVERIFY(f.document.FileSave());
        QCOMPARE(f.asked.size(), 1);
        QTest::qWait(DiskWatch::kSettleMs * 3);
        QCOMPARE(f.asked.size(), 1);
    }

    // Keeping the editor's text over the other program's makes the document modified, and Save
    // asks before it overwrites the other program's version; a modified document hears what it
    // would lose.
    void keptTextAsksBeforeOverwrite()
    {
        const QString file = path(QStringLiteral("kept.php"));
        shell(QStringLiteral("printf 'mine\\n' > \"$1\""), file);
        Fixture f;
        f.document.PerformFileOpen(file);
        f.editor->insert(QStringLiteral("edited "));
        shell(QStringLiteral("printf 'theirs\\n' > \"$1\""), file);
        f.answers = {SkinMessage::No};
        QTRY_COMPARE_WITH_TIMEOUT(f.asked.size(), 1, 10000);
        QCOMPARE(f.asked[0], file + QStringLiteral(" was changed on disk. Reload it? The changes in the editor would be lost."));
        QCOMPARE(f.editor->text(), QStringLiteral("edited mine\n"));
        QVERIFY(f.editor->isModified());

        f.answers = {SkinMessage::No};
        QVERIFY(!f.document.FileSave());
        QCOMPARE(f.asked.last(), QStringLiteral("OK to overwrite ") + file + QStringLiteral(", which was changed on disk?"));
        QCOMPARE(read(file), QByteArray("theirs\n"));
        QVERIFY(f.editor->isModified());
        f.answers = {SkinMessage::Yes};
        QVERIFY(f.document.FileSave());
        QCOMPARE(read(file), QByteArray("edited mine\n"));
        QCOMPARE(f.asked.size(), 3);
    }

    // A change the watcher has not reported yet (Ctrl+S right after the other write) is caught by
    // the save itself.
    void saveRightAfterOutsideWriteAsks()
    {
        const QString file = path(QStringLiteral("quick.php"));
        shell(QStringLiteral("printf 'a\\n' > \"$1\""), file);
        Fixture f;
        f.document.PerformFileOpen(file);
        f.editor->insert(QStringLiteral("b"));
        shell(QStringLiteral("printf 'other program\\n' > \"$1\""), file);
        QVERIFY(!f.document.FileSave());
        QCOMPARE(f.asked, QStringList{QStringLiteral("OK to overwrite ") + file + QStringLiteral(", which was changed on disk?")});
        QCOMPARE(read(file), QByteArray("other program\n"));
    }

    void deletedFileIsSaidOnce()
    {
        const QString file = path(QStringLiteral("gone.php"));
        shell(QStringLiteral("printf 'text\\n' > \"$1\""), file);
        Fixture f;
        f.document.PerformFileOpen(file);
        shell(QStringLiteral("rm \"$1\""), file);
        QTRY_COMPARE_WITH_TIMEOUT(f.asked.size(), 1, 10000);
        QCOMPARE(f.asked[0], file + QStringLiteral(" was deleted on disk."));
        QVERIFY(f.editor->isModified());
        f.document.diskWatch()->checkNow();
        QCOMPARE(f.asked.size(), 1);
        // Saving brings it back without a question.
        QVERIFY(f.document.FileSave());
        QCOMPARE(read(file), QByteArray("text\n"));
        QCOMPARE(f.asked.size(), 1);
    }

    // A build writing the file ten times a second for two seconds: one question, and after the
    // user keeps the editor's text, none for the writes that follow.
    void burstOfWritesAsksOnce()
    {
        const QString file = path(QStringLiteral("built.php"));
        shell(QStringLiteral("printf 'v0\\n' > \"$1\""), file);
        Fixture f;
        f.document.PerformFileOpen(file);
        QProcess build;
        build.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("i=0; while [ $i -lt 40 ]; do echo v$i > \"$1\"; i=$((i+1)); sleep 0.1; done"),
                     QStringLiteral("sh"), file});
        QVERIFY(build.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(build.state() == QProcess::NotRunning, 30000);
        QTest::qWait(DiskWatch::kSettleMs * 3);
        QCOMPARE(f.asked.size(), 1);
        QVERIFY(f.asked[0].endsWith(QStringLiteral("was changed on disk. Reload it?")));
        QCOMPARE(f.editor->text(), QStringLiteral("v0\n"));
    }
};

QTEST_MAIN(tst_DiskWatch)
#include "tst_DiskWatch.moc"
