/*
 * Lets the real web engine load pages and reads their titles to learn which one has arrived. Each
 * test builds its own TestHost with a PhpCommands on it and works inside the shared temporary
 * folder m_dir. Loading goes on in the background, so titles are waited for, while history and
 * address line are compared once the title is there.
 */
#include "base/SkinMessage.h"
#include "document/Document.h"
#include "editing/Editor.h"
#include "base/UserData.h"
#include "php/BrowserPage.h"
#include "php/PhpCommands.h"
#include "php/PublishServer.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "TestHost.h"

// Real navigations of the browser page's web engine: local files with Back, and a published page
// served by PHP's built-in server.
class tst_BrowserPage_x11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Comes before anything asks for a standard path, so that Qt answers with its test folders
        // instead of the user's own.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        QVERIFY(m_dir.isValid());
    }

    void filesAndBack()
    {
        TestHost host;
        auto *page = (new PhpCommands(&host))->browser();
        QVERIFY(!page->WebBrowser());   // no web engine before the first navigation
        QStringList files;
        for (const char *name : {"a", "b", "c", "d"}) {
            files << m_dir.filePath(QString("%1.html").arg(name));
            // Closed at the end of each round, so the page is fully written before the browser
            // loads it.
            QFile file(files.last());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QString("<title>%1</title>").arg(name).toUtf8());
        }
        // Fetches the browser on each call, as there is none before the first navigation, and
        // reads the title by property name.
        auto title = [page] { return page->WebBrowser()->property("title").toString(); };
        for (int i = 0; i < 3; ++i) {
            page->navigateTo(files[i]);
            QTRY_COMPARE_WITH_TIMEOUT(title(), QString(QChar('a' + i)), 20000);
        }
        QCOMPARE(page->history().list(), files.mid(0, 3));
        QCOMPARE(page->Weburl()->text(), files[2]);
        host.tick();
        host.action("back")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(title(), QString("b"), 20000);
        QCOMPARE(page->history().HistoryIndex(), 1);
        page->navigateTo(files[3]);
        QTRY_COMPARE_WITH_TIMEOUT(title(), QString("d"), 20000);
        // Back had moved the index to b and kept c listed. Going to d from there cuts c.
        QCOMPARE(page->history().list(), (QStringList{files[0], files[1], files[3]}));
        QCOMPARE(page->Weburl()->text(), files[3]);
    }

    void checkAndPreviewShowsTheOutput()
    {
        TestHost host;
        auto *php = new PhpCommands(&host);
        // The command writes its working script into the current folder, so that has to be the
        // temporary one.
        QDir::setCurrent(m_dir.path());
        host.editor().setText("<?php echo '<title>hi ', 6 * 7, '</title>'; ?>");
        host.action("CheckPreviewPHP1")->trigger();
        QCOMPARE(host.lastError(), QString());
        QCOMPARE(host.pages()->currentIndex(), 1);
        // The 42 is worked out by the script, so this title shows that PHP ran and its output was
        // loaded, not the source.
        QTRY_COMPARE_WITH_TIMEOUT(php->browser()->WebBrowser()->property("title").toString(), QString("hi 42"), 20000);
        QCOMPARE(php->browser()->Weburl()->text(), UserData::dir() + "/tmp.htm");
    }

    void publishThroughTheBuiltInServer()
    {
        const int port = freePort();
        QVERIFY(port > 0);
        const QString folder = m_dir.filePath("www") + "/";
        QDir().mkpath(folder);
        Settings::global().write(Values::PublishPath, folder);
        Settings::global().write(Values::PublishUrl, QString("http://127.0.0.1:%1/").arg(port));
        {
            TestHost host;
            auto *php = new PhpCommands(&host);
            host.editor().setText("<title><?php echo 'php-', 1 + 1; ?></title>");
            const QString doc = m_dir.filePath("p.php");
            host.document().writeFile(doc);
            host.document().SetFileName(doc);
            // A modified document would bring up the question whether to save it, and no answer is
            // prepared here.
            host.editor().setModified(false);
            host.action("publishandprev")->trigger();
            QCOMPARE(host.lastError(), QString());
            QVERIFY(php->server()->isRunning());
            // As 1 + 1 has become 2, the server has run the page and not just delivered its text.
            QTRY_COMPARE_WITH_TIMEOUT(php->browser()->WebBrowser()->property("title").toString(), QString("php-2"), 20000);
            QCOMPARE(php->browser()->Weburl()->text(), QString("http://127.0.0.1:%1/p.php").arg(port));
        }
        // The server goes with the editor.
        QVERIFY(!PublishServer::answers("127.0.0.1", port));
    }

private:
    // Binds to port 0 on the loopback address, which makes the system choose a free port, and
    // reads the number back with getsockname(). The socket is closed before the return so that the
    // PHP server can take the port. Any failure gives -1.
    static int freePort()
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = -1;
        if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        close(fd);
        return port;
    }

    QTemporaryDir m_dir;
};

int main(int argc, char **argv)
{
    // Widgets need a QApplication, and it has to exist before the first TestHost is built.
    QApplication app(argc, argv);
    tst_BrowserPage_x11 test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_BrowserPage_x11.moc"
