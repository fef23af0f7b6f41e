#include "base/WebView.h"

#include "base/AppError.h"
#include "base/ProgramPaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QWidget>

// Exported by QtGui for the web engine: the OpenGL context every view shares.
QOpenGLContext *qt_gl_global_share_context();
void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {

// The web engine renders through a context shared with the whole application. Creating it at
// start-up (Qt::AA_ShareOpenGLContexts) costs 140 ms of OpenGL initialisation before the main
// window shows; it is made here instead, just before the engine loads.
void ensureShareContext()
{
    if (qt_gl_global_share_context())
        return;
    auto *context = new QOpenGLContext(qApp);
    if (!context->create())
        throw AppError(QCoreApplication::translate("WebView", "The web browser cannot be started: no OpenGL context"));
    qt_gl_set_global_share_context(context);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

QUrl &localServer()
{
    static QUrl address;
    return address;
}

WebViewFactory *&loadedFactory()
{
    static WebViewFactory *loaded = nullptr;
    return loaded;
}

WebViewFactory *factory()
{
    WebViewFactory *&loaded = loadedFactory();
    static QString error;
    if (!loaded && error.isEmpty()) {
        ensureShareContext();
        QPluginLoader loader(ProgramPaths::helperFolder() + QStringLiteral("/plugins/libveltrano_web.so"));
        loaded = qobject_cast<WebViewFactory *>(loader.instance());
        if (!loaded)
            error = loader.errorString();
        else
            loaded->setLocalServer(localServer());
    }
    if (!loaded)
        throw AppError(QCoreApplication::translate("WebView", "The web browser cannot be started: %1").arg(error));
    return loaded;
}

} // namespace

namespace WebView {

QWidget *create(QWidget *parent)
{
    return factory()->createView(parent);
}

QWidget *createObserved(QWidget *parent, std::function<void(const QUrl &)> beforeNavigate,
                        std::function<void(bool ok)> loadFinished, WebDownloads downloads)
{
    return factory()->createObservedView(parent, std::move(beforeNavigate), std::move(loadFinished),
                                         std::move(downloads));
}

void navigate(QWidget *view, const QUrl &url)
{
    view->setProperty("url", url);
}

void reloadKeepingScroll(QWidget *view)
{
    factory()->reloadKeepingScroll(view);
}

void setLocalServer(const QUrl &address)
{
    localServer() = address;
    if (WebViewFactory *loaded = loadedFactory())
        loaded->setLocalServer(address);
}

QUrl url(const QWidget *view)
{
    return view->property("url").toUrl();
}

} // namespace WebView
