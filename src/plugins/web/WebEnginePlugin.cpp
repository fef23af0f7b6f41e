#include "app/WebView.h"

#include <QObject>
#include <QWebEngineView>

#include <unistd.h>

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

    QWidget *createView(QWidget *parent) override { return new QWebEngineView(parent); }
};

#include "WebEnginePlugin.moc"
