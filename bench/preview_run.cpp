// Times the preview that follows a save: a page of about 100 KB in the in-place preview (F10),
// scrolled down, then edited and saved (what Ctrl+S runs); from the save until the browser page
// shows the new title (the saved change) and until it is scrolled back where it was. Needs an X
// server (the web engine does not draw offscreen): run under xvfb-run.
//   preview_run [SAVES]

#include "TestHost.h"
#include "document/Document.h"
#include "editing/Editor.h"
#include "php/BrowserPage.h"
#include "php/PhpCommands.h"
#include "settings/RegistryStore.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

QString page(int version)
{
    QString text = QStringLiteral("<html><head><title>v%1</title></head><body>\n").arg(version);
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("<p>Paragraph %1 of the page, some words to fill it.</p>\n").arg(i);
    return text + QStringLiteral("</body></html>\n");
}

// Runs the event loop until done holds. Not QTest::qWaitFor: it sleeps 10 ms between its turns,
// and the web engine, which runs its tasks on this thread's loop, would wait in each of them.
bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QElapsedTimer t;
    t.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || t.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start();
    loop.exec();
    return done();
}

double scrollY(QWebEnginePage *web)
{
    auto y = std::make_shared<double>(-2);
    web->runJavaScript(QStringLiteral("window.scrollY"), [y](const QVariant &v) { *y = v.isValid() ? v.toDouble() : -1; });
    if (!waitUntil([y] { return *y != -2; }, 5000))
        return -1;
    return *y;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(RegistryStore::defaultFilePath());
    const int saves = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir dir;
    TestHost host;
    auto *php = new PhpCommands(&host);
    host.window().resize(1200, 850);
    host.window().show();
    if (!QTest::qWaitForWindowExposed(&host.window()))
        return 1;
    const QString file = dir.filePath(QStringLiteral("page.html"));
    host.editor().setText(page(0));
    host.document().writeFile(file);
    host.document().SetFileName(file);
    host.editor().setModified(false);
    std::printf("page %lld bytes\n", static_cast<long long>(QFileInfo(file).size()));
    host.action(QStringLiteral("BrowsePreview"))->trigger();
    auto *view = qobject_cast<QWebEngineView *>(php->browser()->WebBrowser());
    if (!view || !waitUntil([view] { return view->title() == QLatin1String("v0"); }, 30000))
        return 1;
    QWebEnginePage *web = view->page();
    if (!waitUntil([web] { web->runJavaScript(QStringLiteral("window.scrollTo(0, 5000)")); return scrollY(web) == 5000; }, 10000))
        return 1;
    // Edited in the editor page (the browser page behind it), then with the browser page in front.
    int version = 0;
    for (const int front : {0, 1}) {
        host.pages()->setCurrentIndex(front);
        QList<double> shown, scrolled;
        for (int i = 0; i < saves; ++i) {
            host.editor().setText(page(++version));
            const QString title = QStringLiteral("v%1").arg(version);
            QElapsedTimer t;
            t.start();
            host.document().FileSave();
            if (!waitUntil([&] { return view->title() == title; }, 10000))
                return 1;
            shown << t.nsecsElapsed() / 1e6;
            if (!waitUntil([&] { return scrollY(web) == 5000; }, 10000))
                return 1;
            scrolled << t.nsecsElapsed() / 1e6;
        }
        std::sort(shown.begin(), shown.end());
        std::sort(scrolled.begin(), scrolled.end());
        std::printf("preview_after_save_%s shown median %.1f ms, slowest %.1f ms; scrolled back median %.1f ms, slowest %.1f ms (%d saves)\n",
                    front ? "in_front" : "behind", shown[shown.size() / 2], shown.last(), scrolled[scrolled.size() / 2],
                    scrolled.last(), saves);
    }
    // The peer: the same change written by another program and the page reloaded by hand.
    QList<double> byHand;
    for (int i = 0; i < saves; ++i) {
        const QString title = QStringLiteral("v%1").arg(++version);
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(page(version).toUtf8()) < 0)
            return 1;
        out.close();
        QElapsedTimer t;
        t.start();
        view->reload();
        if (!waitUntil([&] { return view->title() == title; }, 10000))
            return 1;
        byHand << t.nsecsElapsed() / 1e6;
    }
    std::sort(byHand.begin(), byHand.end());
    std::printf("preview_reload_by_hand shown median %.1f ms (%d reloads)\n", byHand[byHand.size() / 2], saves);
    return 0;
}
