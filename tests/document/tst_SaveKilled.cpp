#include "base/SafeWrite.h"
#include "base/SkinMessage.h"
#include "document/Document.h"
#include "document/Highlighters.h"
#include "editing/Editor.h"
#include "settings/RegistryStore.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>

namespace {

constexpr const char *kChild = "VELTRANO_SAVE_CHILD";

// The editor's part: opens the file, then saves it again and again, each save changing the last
// line between "A" and "B", until it is killed.
int saveForEver(const QString &path)
{
    QWidget owner;
    SkinMessage messages(&owner);
    auto *editor = new Editor(&owner);
    Highlighters highlighters;
    Document document(editor, &highlighters, &messages, &owner);
    document.PerformFileOpen(path);
    const int lastLine = editor->lines() - 2;   // the last is the empty one after the final break
    std::printf("ready\n");
    std::fflush(stdout);
    for (int i = 0;; ++i) {
        editor->setSelection(lastLine, 0, lastLine, editor->text(lastLine).size());
        editor->replaceSelectedText(i % 2 ? "A" : "B");
        document.FileSave();
    }
}

QByteArray sha1(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

} // namespace

// kill -9 of the editor at random moments while it saves a 100 MB file: the file is always the old
// or the new content, never cut short, and the next start leaves no temporary file beside it.
class tst_SaveKilled : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
    }

    void killedDuringSave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("big.htm");
        QByteArray body;
        body.reserve(100 << 20);
        const QByteArray line = "<p>A line of the page, long enough to be a page line.</p>\n";
        while (body.size() < (100 << 20))
            body += line;
        QByteArray withA = body + "A\n", withB = body + "B\n";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(withA), withA.size());
        }
        const QSet<QByteArray> whole = {sha1(withA), sha1(withB)};
        withA.clear();
        withB.clear();
        body.clear();

        int hitDuringWrite = 0;
        for (int attempt = 0; attempt < 20; ++attempt) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(kChild, path);
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(child.waitForStarted());
            QVERIFY2(child.waitForReadyRead(60000), "the child did not open the file");
            // A moment somewhere in the next saves (one takes a few hundred milliseconds).
            QThread::msleep(QRandomGenerator::global()->bounded(50, 1500));
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(10000));
            const QStringList leftovers = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
            hitDuringWrite += leftovers.size() > 1;

            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(whole.contains(sha1(file.readAll())), "the file is neither the old nor the new content");
            // The next start.
            SafeWrite::recoverInterrupted();
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"big.htm"});
        }
        qInfo("%d of 20 kills fell while a temporary file was being written", hitDuringWrite);
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kChild)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QStandardPaths::setTestModeEnabled(true);
        return saveForEver(qEnvironmentVariable(kChild));
    }
    QApplication app(argc, argv);
    tst_SaveKilled test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_SaveKilled.moc"
