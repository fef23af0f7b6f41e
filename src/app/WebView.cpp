/*
 * Loads the browser plugin on first use and hands out plain widgets, whose address is written and
 * read through the Qt property "url", so nothing here depends on the view's own class.
 */
#include "app/WebView.h"

#include "app/AppError.h"

#include <QCoreApplication>
#include <QPluginLoader>
#include <QWidget>

namespace {

WebViewFactory *factory()
{
    static WebViewFactory *loaded = nullptr;
    static QString error;
    // Once error holds a text, later calls skip the loading and throw that text again.
    if (!loaded && error.isEmpty()) {
        QPluginLoader loader(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/libveltrano_web.so"));
        loaded = qobject_cast<WebViewFactory *>(loader.instance());
        if (!loaded)
            error = loader.errorString();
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

void navigate(QWidget *view, const QUrl &url)
{
    view->setProperty("url", url);
}

QUrl url(const QWidget *view)
{
    return view->property("url").toUrl();
}

} // namespace WebView
