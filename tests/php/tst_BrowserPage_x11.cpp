/*
 * Drives the browser page with a live web engine, from PhpCommands actions or direct navigation
 * through to what the engine loaded. Loading is asynchronous, so the tests poll: the document
 * title, set by the page, by PHP or by a script, tells when a page has arrived and what it found.
 * Local files, the output of a PHP check, pages from the built-in server, and answers that are
 * PDFs or downloads are covered. The tests share one temporary folder and the global publish
 * settings, and each builds its own TestHost.
 */
#include "base/SkinMessage.h"
#include "document/Document.h"
#include "editing/Editor.h"
#include "base/UserData.h"
#include "base/WebView.h"
#include "php/BrowserPage.h"
#include "php/PhpCommands.h"
#include "php/PublishServer.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QTabWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "TestHost.h"
#include "base/FileDialogs.h"

// Real navigations of the browser page's web engine: local files with Back, and a published page
// served by PHP's built-in server.
class tst_BrowserPage_x11 : public QObject
{
    Q_OBJECT

private slots:
    // Test mode is switched on before the settings file is removed, so that paths taken from
    // QStandardPaths lead to the test locations and not to the user's own.
    void initTestCase()
    {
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
        // Each file's title is its own letter, so the title alone tells which page is loaded.
        for (const char *name : {"a", "b", "c", "d"}) {
            files << m_dir.filePath(QString("%1.html").arg(name));
            QFile file(files.last());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QString("<title>%1</title>").arg(name).toUtf8());
        }
        // The view is fetched anew at each call, because it does not exist until the first
        // navigation.
        auto title = [page] { return page->WebBrowser()->property("title").toString(); };
        for (int i = 0; i < 3; ++i) {
            page->navigateTo(files[i]);
            QTRY_COMPARE_WITH_TIMEOUT(title(), QString(QChar('a' + i)), 20000);
        }
        QCOMPARE(page->history().list(), files.mid(0, 3));
        QCOMPARE(page->Weburl()->text(), files[2]);
        host.tick();
        // trigger() does nothing on a disabled action, so Back has to be enabled by now.
        host.action("back")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(title(), QString("b"), 20000);
        // The index counts from zero: after a, b and c, going back once from 2 gives 1, which is
        // b.
        QCOMPARE(page->history().HistoryIndex(), 1);
        page->navigateTo(files[3]);
        QTRY_COMPARE_WITH_TIMEOUT(title(), QString("d"), 20000);
        // Navigating from the middle of the history drops what lay ahead: with b current, c goes
        // and d takes its place.
        QCOMPARE(page->history().list(), (QStringList{files[0], files[1], files[3]}));
        QCOMPARE(page->Weburl()->text(), files[3]);
    }

    void checkAndPreviewShowsTheOutput()
    {
        TestHost host;
        auto *php = new PhpCommands(&host);
        QDir::setCurrent(m_dir.path());
        // PHP has to work out the 42, so a title of "hi 42" shows the script's output and not its
        // source.
        host.editor().setText("<?php echo '<title>hi ', 6 * 7, '</title>'; ?>");
        host.action("CheckPreviewPHP1")->trigger();
        QCOMPARE(host.lastError(), QString());
        // The command also brings the browser's tab to the front.
        QCOMPARE(host.pages()->currentIndex(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(php->browser()->WebBrowser()->property("title").toString(), QString("hi 42"), 20000);
        // The address field names the file in the user data folder that was loaded as the preview.
        QCOMPARE(php->browser()->Weburl()->text(), UserData::dir() + "/tmp.htm");
    }

    void publishThroughTheBuiltInServer()
    {
        // The publish address needs its port before the server exists, so a free one is picked
        // first and written into the settings.
        const int port = freePort();
        QVERIFY(port > 0);
        const QString folder = m_dir.filePath("www") + "/";
        QDir().mkpath(folder);
        Settings::global().write(Values::PublishPath, folder);
        Settings::global().write(Values::PublishUrl, QString("http://127.0.0.1:%1/").arg(port));
        {
            // The host lives in a block of its own, so that its end can be observed: the port must
            // have stopped answering once the block is left.
            TestHost host;
            auto *php = new PhpCommands(&host);
            // The source holds "1 + 1", so the title "php-2" can only come from a page that PHP
            // has run.
            host.editor().setText("<title><?php echo 'php-', 1 + 1; ?></title>");
            const QString doc = m_dir.filePath("p.php");
            // The document is written, named and marked unmodified, so it stands as a saved file.
            // Its name p.php returns at the end of the published address.
            host.document().writeFile(doc);
            host.document().SetFileName(doc);
            host.editor().setModified(false);
            host.action("publishandprev")->trigger();
            QCOMPARE(host.lastError(), QString());
            QVERIFY(php->server()->isRunning());
            QTRY_COMPARE_WITH_TIMEOUT(php->browser()->WebBrowser()->property("title").toString(), QString("php-2"), 20000);
            QCOMPARE(php->browser()->Weburl()->text(), QString("http://127.0.0.1:%1/p.php").arg(port));
        }
        // The server goes with the editor.
        QVERIFY(!PublishServer::answers("127.0.0.1", port));
    }

    // A page from a cloned project tries every way to read the user's files and send them out:
    // its own picture still loads, nothing outside its folder is read, nothing reaches a port
    // that is not the built-in server's, and the built-in server's address stays open to it.
    void localPageStaysInItsFolder_data()
    {
        // The same page is run twice; the rows differ only in whether the port its script tries is
        // declared as the built-in server's.
        QTest::addColumn<bool>("socketIsTheServer");
        QTest::addRow("socket elsewhere") << false;
        QTest::addRow("socket to the built-in server") << true;
    }
    void localPageStaysInItsFolder()
    {
        QFETCH(bool, socketIsTheServer);
        const QString site = m_dir.filePath("site");
        const QString secret = m_dir.filePath("secret");
        QDir().mkpath(site);
        QDir().mkpath(secret);
        writeBytes(secret + "/id_rsa", "TOPSECRET\n");
        writeBytes(site + "/notes.txt", "in the folder\n");
        writeBytes(site + "/pic.png", QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="));
        // Both rows use the same folder, and QFile::link() fails if the name exists, so the link
        // of the first row is removed before it is made again.
        QFile::remove(site + "/out");
        QVERIFY(QFile::link("../secret", site + "/out"));   // a link inside the folder that leads out
        Listener listener;
        QVERIFY(listener.port > 0);
        // In the first row the server is said to be at port 1, which makes the listener a foreign
        // port; in the second the listener itself is declared as the server.
        WebView::setLocalServer(socketIsTheServer ? QUrl(QString("http://127.0.0.1:%1").arg(listener.port))
                                                  : QUrl("http://127.0.0.1:1"));
        const QString page = site + "/index.html";
        // The script counts down from 7: two XMLHttpRequests, one fetch, the socket, the picture
        // and two frames. At zero it puts the results into the title as JSON, so a probe that
        // reported twice or not at all would spoil the signal; that is why the socket's error and
        // its timer share one guard. %1 is the secret folder and %2 the listener's port.
        writeBytes(page, QString(R"(<html><body><img id="p" src="pic.png">
<iframe id="f1" src="../secret/id_rsa"></iframe><iframe id="f2" src="out/id_rsa"></iframe>
<script>
var results = {}, pending = 7;
function done(key, value) { results[key] = value; if (--pending == 0) document.title = JSON.stringify(results); }
function xhr(key, url) {
  try { var x = new XMLHttpRequest(); x.open('GET', url, false); x.send(); done(key, x.responseText.trim() || 'empty'); }
  catch (e) { done(key, 'refused'); }
}
xhr('xhrOut', '../secret/id_rsa');
xhr('xhrIn', 'notes.txt');
fetch('file://%1/id_rsa').then(r => r.text()).then(t => done('fetch', t.trim()), () => done('fetch', 'refused'));
var socketSaid = false;
function socket(value) { if (!socketSaid) { socketSaid = true; done('socket', value); } }
var ws = new WebSocket('ws://127.0.0.1:%2/' + 'stolen');
ws.onerror = function () { socket('error'); };
setTimeout(function () { socket('pending'); }, 3000);   // a listener that never answers the handshake
window.onload = function () {
  done('img', String(document.getElementById('p').naturalWidth));
  ['f1', 'f2'].forEach(function (id) {
    var text;
    try { text = document.getElementById(id).contentDocument.body.innerText.trim(); } catch (e) { text = 'refused'; }
    done(id, text.indexOf('TOPSECRET') >= 0 ? 'read' : 'not read');
  });
};
</script></body></html>)").arg(secret).arg(listener.port).toUtf8());
        TestHost host;
        auto *browser = (new PhpCommands(&host))->browser();
        browser->navigateTo(page);
        // JSON of an object starts with a brace, which sets the finished title apart from earlier
        // ones. The limit leaves room for the three seconds the socket timer may take.
        QTRY_VERIFY_WITH_TIMEOUT(browser->WebBrowser()->property("title").toString().startsWith("{"), 30000);
        const QJsonObject results = QJsonDocument::fromJson(browser->WebBrowser()->property("title").toString().toUtf8()).object();
        // The script reports the picture's natural width, which would be 0 if it had not loaded.
        QCOMPARE(results["img"].toString(), QString("1"));
        // xhrIn asks for a file inside the page's folder and is refused as well: a script may not
        // read local files, while the picture beside the page still loads.
        for (const char *key : {"xhrOut", "xhrIn", "fetch"})
            QVERIFY2(results[key].toString() == "refused", key);
        // A frame counts as not read both when the script is denied its content and when it holds
        // something other than the secret text.
        for (const char *key : {"f1", "f2"})
            QVERIFY2(results[key].toString() == "not read", key);
        // The listener never answers the handshake, so the script's own result says little here.
        // What counts is that the connection reached the port.
        if (socketIsTheServer) {
            QTRY_VERIFY_WITH_TIMEOUT(listener.connected(), 10000);
        } else {
            QCOMPARE(results["socket"].toString(), QString("error"));
            // Allows a connection that is still on its way to arrive before its absence is
            // checked.
            QTest::qWait(300);
            QVERIFY(!listener.connected());
        }
    }

    // Answers the page cannot show as HTML, from PHP pages published to the built-in server and
    // from a file previewed in place: a PDF shows in the engine's viewer, anything else is offered
    // through the save dialog and saved whole.
    void answersThatAreNoPage()
    {
        const int port = freePort();
        QVERIFY(port > 0);
        const QString folder = m_dir.filePath("answers") + "/";
        QDir().mkpath(folder);
        Settings::global().write(Values::PublishPath, folder);
        Settings::global().write(Values::PublishUrl, QString("http://127.0.0.1:%1/").arg(port));
        const QString pdf = folder + "tiny.pdf";
        {
            // The block ends the painter first and the writer after it, which completes the PDF on
            // disk before PHP or the viewer reads it.
            QPdfWriter writer(pdf);
            writer.setTitle("Tiny");
            QPainter painter(&writer);
            painter.drawText(QPointF(100, 100), "A tiny PDF");
        }
        TestHost host;
        auto *php = new PhpCommands(&host);
        QStringList offers;
        // The responder holds this by reference, so later steps change the answer by changing the
        // variable; an empty path stands for a cancelled dialog.
        QString target = m_dir.filePath("saved.bin");
        host.SaveDialog().setResponder([&](FileDialog &dialog) {
            offers << dialog.title;
            return target;
        });
        // Saves the text as a named, unmodified document and publishes it. It returns before the
        // page has loaded, so callers wait for the outcome themselves.
        const auto publish = [&](const QString &name, const QString &text) {
            host.editor().setText(text);
            const QString doc = m_dir.filePath(name);
            host.document().writeFile(doc);
            host.document().SetFileName(doc);
            host.editor().setModified(false);
            host.action("publishandprev")->trigger();
            QCOMPARE(host.lastError(), QString());
        };
        // Null until there is a web view, which the first wait below allows for.
        const auto view = [&] { return qobject_cast<QWebEngineView *>(php->browser()->WebBrowser()); };
        // The viewer is an <embed> of the PDF's type in the page the engine makes for it.
        const auto shownType = [&] {
            QString type = "?";
            bool done = false;
            // The script's answer comes back through a callback, so the call is followed by a
            // wait. A page without an embed gives an empty type, and "?" remains if no answer came
            // in time.
            view()->page()->runJavaScript("(document.querySelector('embed') || {}).type || ''",
                                          [&](const QVariant &v) { type = v.toString(); done = true; });
            QTest::qWaitFor([&] { return done; }, 20000);
            return type;
        };

        publish("pdf.php", "<?php header('Content-Type: application/pdf'); readfile(__DIR__ . '/tiny.pdf');");
        // The address is awaited first, so that the viewer is looked for in this page and not in
        // one shown before.
        QTRY_VERIFY_WITH_TIMEOUT(view() && view()->url().toString().endsWith("/pdf.php"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(shownType(), QString("application/pdf"), 20000);
        QCOMPARE(offers, QStringList());

        // F10 on the PDF file itself.
        host.document().SetFileName(pdf);
        host.editor().setModified(false);
        // This goes to the file directly, without the server, so the address is a file URL; the
        // PDF must still reach the viewer and not the save dialog.
        host.action("BrowsePreview")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(view()->url(), QUrl::fromLocalFile(pdf), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(shownType(), QString("application/pdf"), 20000);
        QCOMPARE(offers, QStringList());

        // Bytes: offered for saving, and written whole over the chosen file only once all arrived.
        QFile old(target);
        // An existing file with other contents stands at the target, so the test also covers
        // replacing one.
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
        old.close();
        publish("bin.php", "<?php header('Content-Type: application/octet-stream'); echo str_repeat('payload', 1000);");
        // The two PDFs made no offer, so the first one belongs to bin.php.
        QTRY_COMPARE_WITH_TIMEOUT(offers.size(), 1, 20000);
        QVERIFY2(offers[0].contains("application/octet-stream") && offers[0].contains("bin.php"), qPrintable(offers[0]));
        const auto contents = [&] {
            QFile f(target);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // The download goes on after the dialog has answered, so the file is polled until it holds
        // all 7000 bytes, "payload" a thousand times.
        QTRY_COMPARE_WITH_TIMEOUT(contents(), QByteArray("payload").repeated(1000), 20000);
        // The pattern would also match a partial file named after the target; just the finished
        // one may be left.
        QCOMPARE(QDir(m_dir.path()).entryList({"saved.bin*"}), QStringList{"saved.bin"});
        QCOMPARE(host.lastError(), QString());

        // Cancelled: nothing is written.
        target.clear();
        // The target was emptied before this call, so the offer is still made but gets no path
        // back.
        publish("zip.php", "<?php header('Content-Type: application/zip'); header('Content-Disposition: attachment; "
                           "filename=\"a.zip\"'); echo 'PK';");
        QTRY_COMPARE_WITH_TIMEOUT(offers.size(), 2, 20000);
        QVERIFY2(offers[1].contains("application/zip"), qPrintable(offers[1]));
        // The answer suggests a.zip as its name; neither that file nor a partial one may appear in
        // the folder.
        QCOMPARE(QDir(m_dir.path()).entryList({"a.zip*"}), QStringList());
    }

private:
    // A loopback port that notes whether anything connected to it.
    struct Listener
    {
        // The socket is never accepted from, only watched. The port stays -1 if a step of the
        // set-up fails, which the test checks before using it.
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        int port = -1;
        Listener()
        {
            sockaddr_in address = {};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t length = sizeof address;
            // The address asks for port 0, so the system picks a free one on the loopback
            // interface; getsockname() then overwrites the address with the port it chose.
            if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 && listen(fd, 4) == 0
                && getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
                port = ntohs(address.sin_port);
        }
        ~Listener() { close(fd); }
        bool connected() const
        {
            // A listening socket turns readable when a connection waits to be accepted. The zero
            // timeout makes this a mere look, and since nothing accepts the connection it stays
            // queued, so later calls still see it.
            pollfd p = {fd, POLLIN, 0};
            return poll(&p, 1, 0) == 1;
        }
    };

    // Truncates, so the second data row does not inherit contents from the first. The file is
    // flushed and closed when it goes out of scope.
    static void writeBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Binds to port 0 to learn a number the system considers free, then closes the socket so that
    // the PHP server can bind it. Returns -1 on failure. The socket never listens or connects, so
    // no connection lingers on the port.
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

    // Shared by the tests of this run and removed with the object, so each test uses file and
    // folder names of its own.
    QTemporaryDir m_dir;
};

int main(int argc, char **argv)
{
    // The application is created before the test object and destroyed after it, so it is there for
    // as long as the tests use widgets and the web engine.
    QApplication app(argc, argv);
    tst_BrowserPage_x11 test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_BrowserPage_x11.moc"
