#include "base/WebView.h"

#include <QObject>
#include <QWebEnginePage>
#include <QWebEngineView>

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
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        if (m_beforeNavigate)
            m_beforeNavigate(url);
        return true;
    }

private:
    std::function<void(const QUrl &)> m_beforeNavigate;
};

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

    QWidget *createView(QWidget *parent) override { return new QWebEngineView(parent); }

    QWidget *createObservedView(QWidget *parent, std::function<void(const QUrl &)> beforeNavigate,
                                std::function<void(bool ok)> loadFinished) override
    {
        auto *view = new QWebEngineView(parent);
        view->setPage(new ObservingPage(std::move(beforeNavigate), view));
        if (loadFinished)
            QObject::connect(view, &QWebEngineView::loadFinished, view, std::move(loadFinished));
        return view;
    }
};

#include "WebEnginePlugin.moc"
