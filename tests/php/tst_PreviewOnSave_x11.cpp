/*
 * Opens previews of an HTML document in a web engine view and checks what a save does to the page
 * on show. One test goes through four ways of previewing: it writes v1, scrolls the page, saves v2
 * and expects the new title at the same address and scroll position. The other turns the refresh
 * off, expects the preview file to keep its bytes, then builds a second host to see that the
 * choice was stored. The page title carries the version, so it tells which text has been loaded.
 */
#include "TestHost.h"
#include "base/UserData.h"
#include "document/Document.h"
#include "editing/Editor.h"
#include "php/BrowserPage.h"
#include "php/PhpCommands.h"
#include "php/PreviewFollower.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QLineEdit>
#include <QTabWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A page of about 100 KB, long enough to scroll far down; its title is the version.
QString page(const QString &version)
{
    QString text = QStringLiteral("<html><head><title>%1</title></head><body>\n").arg(version);
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("<p>Paragraph %1 of the page, some words to fill it.</p>\n").arg(i);
    return text + QStringLiteral("</body></html>\n");
}

// The page's own scroll position, as its scripts see it (-1 when the page gives no answer).
double scrollY(QWebEnginePage *web)
{
    // Shared with the callback because an answer that comes after the wait has timed out would
    // otherwise write to a local that is gone. The start value -2 means no answer yet, so it must
    // differ from -1 and from real positions.
    auto y = std::make_shared<double>(-2);
    web->runJavaScript("window.scrollY", [y](const QVariant &value) { *y = value.isValid() ? value.toDouble() : -1; });
    if (!QTest::qWaitFor([y] { return *y != -2; }, 5000))
        return -1;
    return *y;
}

// Binds a socket to port 0, which the zeroed address already holds, and asks the system which
// number it gave. The result is -1 when the bind or the query fails, which the caller's port > 0
// check catches.
int freePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = -1;
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    // Closed before the number is handed out, as a listener could not bind the port while this
    // socket holds it.
    close(fd);
    return port;
}

// An unreadable file gives the same empty result as an empty one, so a caller that compares
// contents must first check that there are some.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// A save of the previewed document shows itself in the browser page, which stays where it was
// scrolled to; with "Refresh Preview on Save" off the preview stays as it was.
class tst_PreviewOnSave_x11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static QWebEngineView *view(PhpCommands *php) { return qobject_cast<QWebEngineView *>(php->browser()->WebBrowser()); }
    static QString title(PhpCommands *php) { return view(php) ? view(php)->title() : QString(); }

private slots:
    void initTestCase()
    {
        // Test mode comes first: from then on QStandardPaths gives test locations in place of the
        // user's own folders.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        QVERIFY(m_dir.isValid());
    }

    void saveRefreshesKeepingTheScroll_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("modifiedFirst");
        QTest::addColumn<QString>("shown");
        QTest::addRow("in-place preview of the file") << "BrowsePreview" << false << "page.html";
        QTest::addRow("in-place preview of the working copy") << "BrowsePreview" << true << "__tmp__.htm";
        QTest::addRow("check and preview") << "CheckPreviewPHP1" << false << "tmp.htm";
        QTest::addRow("publish and preview") << "publishandprev" << false << "page.html";
    }
    void saveRefreshesKeepingTheScroll()
    {
        QFETCH(QString, command);
        QFETCH(bool, modifiedFirst);
        QFETCH(QString, shown);
        if (command == "publishandprev") {
            const int port = freePort();
            QVERIFY(port > 0);
            const QString folder = m_dir.filePath("www") + "/";
            QDir().mkpath(folder);
            Settings::global().write(Values::PublishPath, folder);
            Settings::global().write(Values::PublishUrl, QString("http://127.0.0.1:%1/").arg(port));
        }
        TestHost host;
        auto *php = new PhpCommands(&host);
        host.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&host.window()));
        QVERIFY(php->follower()->action()->isChecked());
        const QString file = m_dir.filePath("page.html");
        host.editor().setText(page("v1"));
        host.document().writeFile(file);
        host.document().SetFileName(file);
        // From here the file and the editor both hold v1. A row with modifiedFirst then changes
        // only the editor, so the title "v1 edited" can come from nowhere but the unsaved text.
        host.editor().setModified(false);
        if (modifiedFirst)
            host.editor().setText(page("v1 edited"));
        host.action(command)->trigger();
        QCOMPARE(host.lastError(), QString());
        const QString expectedTitle = modifiedFirst ? "v1 edited" : "v1";
        QTRY_COMPARE_WITH_TIMEOUT(title(php), expectedTitle, 20000);
        const QString address = php->browser()->Weburl()->text();
        QCOMPARE(QFileInfo(address).fileName(), shown);
        QWebEnginePage *web = view(php)->page();
        // Asked again until it holds: the first page of the engine may still be laying out.
        const auto scrolled = [web] {
            web->runJavaScript("window.scrollTo(0, 5000)");
            return scrollY(web) == 5000.0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(scrolled(), 10000);
        // The user goes back to the editor page, edits and saves.
        host.pages()->setCurrentIndex(0);
        // v2 has the same 2000 paragraphs as v1, so position 5000 still exists after the refresh;
        // a short page would pull the scroll back by itself.
        host.editor().setText(page("v2"));
        QVERIFY(host.document().FileSave());
        // The new title is awaited first: until v2 has loaded, the address and scroll position
        // would match simply because the old page is still on show.
        QTRY_COMPARE_WITH_TIMEOUT(title(php), QString("v2"), 10000);
        QCOMPARE(php->browser()->Weburl()->text(), address);
        // A refresh, not a visit: the history does not grow.
        QCOMPARE(php->browser()->history().list(), QStringList{address});
        QVERIFY(!host.action("back")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(scrollY(web), 5000.0, 10000);
        // The save must not bring the preview to the front: the editor's page, chosen above, is
        // still the current one.
        QCOMPARE(host.pages()->currentIndex(), 0);
        QCOMPARE(host.lastError(), QString());
    }

    // Off, the saved text reaches no preview: the preview file is not written again.
    void offLeavesThePreview()
    {
        {
            // The inner block destroys this host before the next one is built, so the second can
            // learn of the switched-off action only from the settings.
            TestHost host;
            auto *php = new PhpCommands(&host);
            const QString file = m_dir.filePath("off.html");
            host.editor().setText(page("v1"));
            host.document().writeFile(file);
            host.document().SetFileName(file);
            host.action("CheckPreviewPHP1")->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(title(php), QString("v1"), 20000);
            host.action("RefreshPreviewOnSave1")->trigger();
            QVERIFY(!php->follower()->action()->isChecked());
            QVERIFY(!Settings::global().flag(Values::RefreshPreviewOnSave));
            const QByteArray before = readAll(UserData::dir() + "/tmp.htm");
            // Guards the comparison below, where two unreadable files would count as equal.
            QVERIFY(before.contains("<title>v1</title>"));
            host.editor().setText(page("v2"));
            QVERIFY(host.document().FileSave());
            // Lets queued work run, so that a refresh posted by the save would show in the file by
            // the next line.
            QCoreApplication::processEvents();
            QCOMPARE(readAll(UserData::dir() + "/tmp.htm"), before);
            QCOMPARE(title(php), QString("v1"));
        }
        // Stored: a new window starts with it off.
        TestHost host;
        auto *php = new PhpCommands(&host);
        QVERIFY(!php->follower()->action()->isChecked());
        // Triggering it once more turns the flag on again in the global settings, the state in
        // which saveRefreshesKeepingTheScroll expects to find it.
        php->follower()->action()->trigger();
        QVERIFY(Settings::global().flag(Values::RefreshPreviewOnSave));
    }
};

QTEST_MAIN(tst_PreviewOnSave_x11)
#include "tst_PreviewOnSave_x11.moc"
