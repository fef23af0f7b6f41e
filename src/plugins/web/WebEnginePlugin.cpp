/*
 * Creates the embedded browser views and attaches a request filter to the page of each, plus
 * navigation, load and download callbacks on observed views. All filters share one server address
 * through a shared pointer, so a new address reaches views that already exist as well as later
 * ones. The filter and the settings belong to a page, not to the view, so an observed view gets
 * its own page before anything else is attached. Downloads are announced by the profile and sorted
 * out per view.
 */
#include "base/LocalPagePolicy.h"
#include "base/WebView.h"

#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

#include <unistd.h>

namespace {

// Hears of every navigation before it starts, whatever started it (the program, a link, a script,
// a frame, back and forward).
class ObservingPage : public QWebEnginePage
{
public:
    ObservingPage(std::function<void(const QUrl &)> beforeNavigate, QObject *parent)
        : QWebEnginePage(parent), m_beforeNavigate(std::move(beforeNavigate)) {}

protected:
    // The callback only watches: the answer is true whatever it does, so it cannot stop a
    // navigation. The main-frame flag is dropped, so a frame's URL reaches the callback looking
    // just like the top page's.
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        // Calling an empty std::function throws, so this check is what makes the callback
        // optional.
        if (m_beforeNavigate)
            m_beforeNavigate(url);
        return true;
    }

private:
    std::function<void(const QUrl &)> m_beforeNavigate;
};

// Every request of a view's page goes through the local page policy.
class LocalPageGuard : public QWebEngineUrlRequestInterceptor
{
public:
    LocalPageGuard(std::shared_ptr<QUrl> server, QObject *parent)
        : QWebEngineUrlRequestInterceptor(parent), m_server(std::move(server)) {}

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        // The address is read anew for each request. Until setLocalServer is called the policy is
        // given an empty URL.
        if (!LocalPagePolicy::allows(info.firstPartyUrl(), info.requestUrl(), kindOf(info.resourceType()), *m_server))
            info.block(true);
    }

private:
    // Groups the engine's resource types into the kinds the policy tells apart: an image becomes
    // Resource, a web socket Socket. Because of the default branch, a type added by a newer engine
    // is treated as ScriptRead without any compiler warning.
    static LocalPagePolicy::Request kindOf(QWebEngineUrlRequestInfo::ResourceType type)
    {
        using Info = QWebEngineUrlRequestInfo;
        using Request = LocalPagePolicy::Request;
        switch (type) {
        case Info::ResourceTypeMainFrame:
        // A preload request is the navigation itself, sent while a service worker is still
        // starting, so it counts as the page or frame it fetches.
        case Info::ResourceTypeNavigationPreloadMainFrame:
            return Request::TopPage;
        case Info::ResourceTypeSubFrame:
        case Info::ResourceTypeNavigationPreloadSubFrame:
            return Request::Frame;
        case Info::ResourceTypeWebSocket:
            return Request::Socket;
        case Info::ResourceTypePing:
        case Info::ResourceTypeCspReport:
            return Request::Beacon;
        case Info::ResourceTypeStylesheet:
        case Info::ResourceTypeScript:
        case Info::ResourceTypeImage:
        case Info::ResourceTypeFontResource:
        case Info::ResourceTypeObject:
        case Info::ResourceTypeMedia:
        case Info::ResourceTypeWorker:
        case Info::ResourceTypeSharedWorker:
        case Info::ResourceTypeServiceWorker:
        case Info::ResourceTypePrefetch:
        case Info::ResourceTypeFavicon:
        case Info::ResourceTypePluginResource:
            return Request::Resource;
        default:
            // XMLHttpRequest and fetch, and whatever the engine does not name (EventSource among
            // the "other" subresources): their answers may reach the page's scripts.
            return Request::ScriptRead;
        }
    }

    std::shared_ptr<QUrl> m_server;
};

void guard(QWebEngineView *view, const std::shared_ptr<QUrl> &server)
{
    // The page is the parent because setting an interceptor does not hand over ownership; the
    // guard goes when its page goes. A page set on the view after this call would have no guard.
    view->page()->setUrlRequestInterceptor(new LocalPageGuard(server, view->page()));
}

// Downloads of one page: the profile announces those of all its pages.
void handleDownloads(QWebEngineView *view, const WebDownloads &downloads)
{
    QWebEngineProfile *profile = view->page()->profile();
    // With the view as context the connection ends when the view is destroyed, so the captured
    // view pointer is not used after that.
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, view,
                     [view, downloads](QWebEngineDownloadRequest *request) {
        // Another view's download must stay untouched here: cancelling it would take it from the
        // handler of its own view.
        if (request->page() != view->page() || request->isSavePageDownload())
            return;
        // An empty path means no download, whether the target function returned it or there is no
        // such function.
        const QString file = downloads.target ? downloads.target(request->url(), request->suggestedFileName(),
                                                                 request->mimeType())
                                              : QString();
        if (file.isEmpty()) {
            request->cancel();
            return;
        }
        const QFileInfo info(file);
        // The engine takes folder and name separately, "/tmp/a.pdf" as "/tmp" and "a.pdf", and
        // only before the request is accepted.
        request->setDownloadDirectory(info.absolutePath());
        request->setDownloadFileName(info.fileName());
        QObject::connect(request, &QWebEngineDownloadRequest::isFinishedChanged, view, [request, downloads] {
            if (!request->isFinished() || !downloads.finished)
                return;
            const QString saved = request->downloadDirectory() + u'/' + request->downloadFileName();
            const bool ok = request->state() == QWebEngineDownloadRequest::DownloadCompleted;
            // An empty error text tells the receiver that the file is complete; any other end
            // state passes the engine's reason.
            downloads.finished(saved, ok ? QString() : request->interruptReasonString());
        });
        request->accept();
    });
}

} // namespace

// The web engine behind the program's embedded browser views.
class WebEnginePlugin : public QObject, public WebViewFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebViewFactory_iid)
    Q_INTERFACES(WebViewFactory)

public:
    WebEnginePlugin()
    {
        // The engine's sandbox refuses to start as root; it reads this before it starts.
        if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }

    // A plain view gets the guard only: nobody hears of its navigations, and no download handler
    // is connected for it.
    QWidget *createView(QWidget *parent) override
    {
        auto *view = new QWebEngineView(parent);
        guard(view, m_server);
        return view;
    }

    // Writes into the shared URL. Putting a new pointer in m_server instead would leave the
    // existing guards with the old address.
    void setLocalServer(const QUrl &address) override { *m_server = address; }

    // Works in asynchronous steps: ask for the scroll position, reload once the answer is there,
    // scroll back when the load has finished. The widget must be a QWebEngineView, as the cast is
    // not checked.
    void reloadKeepingScroll(QWidget *widget) override
    {
        QPointer<QWebEnginePage> page = static_cast<QWebEngineView *>(widget)->page();
        // Asked of the page itself: the view's own scroll position follows the compositor, which
        // may not have reported a hidden or just started page yet.
        page->runJavaScript(QStringLiteral("[window.scrollX, window.scrollY]"), [page](const QVariant &result) {
            if (!page)
                return;
            // The script's array arrives as a list: [0, 840] becomes "window.scrollTo(0, 840)".
            // Any other answer leaves the script empty, and the page is reloaded without
            // scrolling.
            const QVariantList at = result.toList();
            const QString restore = at.size() == 2 ? QStringLiteral("window.scrollTo(%1, %2)")
                                                         .arg(at[0].toDouble())
                                                         .arg(at[1].toDouble())
                                                   : QString();
            // The handler must disconnect itself, but its connection is known only after connect
            // returns, hence the shared holder. Left connected, it would scroll on every later
            // load too.
            auto connection = std::make_shared<QMetaObject::Connection>();
            *connection = QObject::connect(page, &QWebEnginePage::loadFinished, page,
                                           [page, restore, connection](bool ok) {
                QObject::disconnect(*connection);
                if (ok && !restore.isEmpty())
                    page->runJavaScript(restore);
            });
            // Comes after the connect, so that the end of this load cannot be missed.
            page->triggerAction(QWebEnginePage::Reload);
        });
    }

    QWidget *createObservedView(QWidget *parent, std::function<void(const QUrl &)> beforeNavigate,
                                std::function<void(bool ok)> loadFinished, WebDownloads downloads) override
    {
        auto *view = new QWebEngineView(parent);
        // Goes before the guard and the settings, since the view's settings are those of its
        // current page.
        view->setPage(new ObservingPage(std::move(beforeNavigate), view));
        guard(view, m_server);
        // The PDF viewer is one of the engine's plugins: with plugins off a PDF is a download.
        view->settings()->setAttribute(QWebEngineSettings::PluginsEnabled, true);
        view->settings()->setAttribute(QWebEngineSettings::PdfViewerEnabled, true);
        handleDownloads(view, downloads);
        if (loadFinished)
            QObject::connect(view, &QWebEngineView::loadFinished, view, std::move(loadFinished));
        return view;
    }

private:
    // Starts as an empty URL and is never null, so the guards dereference it without a check.
    std::shared_ptr<QUrl> m_server = std::make_shared<QUrl>();
};

#include "WebEnginePlugin.moc"
