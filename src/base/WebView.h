#pragma once

#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <functional>

class QWidget;

// An answer a view cannot show (a download: an archive, application/octet-stream): `target` is
// asked for the file to save it to (empty leaves it unsaved), and `finished` is told when the
// download ended, with the error text when it failed.
struct WebDownloads
{
    std::function<QString(const QUrl &url, const QString &suggestedName, const QString &mimeType)> target;
    std::function<void(const QString &file, const QString &error)> finished;
};

// The embedded web browser lives in a plugin (plugins/libveltrano_web.so beside the executable)
// so that the web engine is loaded the first time a page is shown, not at start-up.
class WebViewFactory
{
public:
    virtual ~WebViewFactory() = default;
    // A browser view (a QWebEngineView): its "url" property navigates, and it has the slots
    // back(), forward(), stop() and reload().
    virtual QWidget *createView(QWidget *parent) = 0;
    // A view that reports every navigation before it starts (frames included; the navigation is
    // never refused) and the end of every load, shows PDF documents in the engine's viewer and
    // hands every other answer it cannot show to downloads.
    virtual QWidget *createObservedView(QWidget *parent, std::function<void(const QUrl &)> beforeNavigate,
                                        std::function<void(bool ok)> loadFinished, WebDownloads downloads) = 0;
    // The built-in web server's address: the one place a local page's scripts may send to
    // (LocalPagePolicy, which every view's requests go through).
    virtual void setLocalServer(const QUrl &address) = 0;
    // Loads the view's page again and, once loaded, scrolls it back to where it was.
    virtual void reloadKeepingScroll(QWidget *view) = 0;
};

#define WebViewFactory_iid "org.veltrano.WebViewFactory/1.3"
Q_DECLARE_INTERFACE(WebViewFactory, WebViewFactory_iid)

namespace WebView {
// Loads the plugin on first use and creates a view; throws AppError when it cannot be loaded.
// Needs a real display (xcb): on the offscreen platform the engine waits for GL forever, so tests
// that show pages run under Xvfb (an "_x11" test).
QWidget *create(QWidget *parent);
QWidget *createObserved(QWidget *parent, std::function<void(const QUrl &)> beforeNavigate,
                        std::function<void(bool ok)> loadFinished, WebDownloads downloads);
void navigate(QWidget *view, const QUrl &url);
void reloadKeepingScroll(QWidget *view);
// The built-in web server now answers at address (kept until the engine loads, if it has not).
void setLocalServer(const QUrl &address);
QUrl url(const QWidget *view);
} // namespace WebView
