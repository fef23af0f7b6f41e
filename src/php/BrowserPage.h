#pragma once

#include "php/BrowserHistory.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QLineEdit;
class QUrl;
class QWidget;
class Host;

// The main window's "Browser" page `BrowserPHP`: Back, Forward, Stop, Refresh, the address box
// `Weburl`, OK, and the embedded browser `WebBrowser`, which starts with the first navigation (the
// web engine is not loaded before).
//
// Showing an address from elsewhere: set `Weburl`, Navigate(), then activate the page;
// navigateTo() does the three.
//
// PDF documents show in the engine's viewer; any other answer the browser cannot show is offered
// for saving through the main window's save dialog.
class BrowserPage : public QObject
{
    Q_OBJECT

public:
    explicit BrowserPage(Host *host);

    QLineEdit *Weburl() const { return m_weburl; }
    QWidget *WebBrowser() const { return m_view; }
    QWidget *page() const { return m_page; }
    const BrowserHistory &history() const { return m_history; }

    void Navigate();
    void navigateTo(const QString &address);
    void activate();
    // Whether the page is at address (or on its way there).
    bool shows(const QString &address) const;
    // Shows address again where the page is, its scroll position kept when it is the address
    // shown; the page is not brought to the front.
    void refresh(const QString &address);

    void backExecute();
    void forwardExecute();
    void refreshExecute();
    void stopExecute();
    bool backUpdate() const { return m_history.backEnabled(); }
    bool forwardUpdate() const { return m_history.forwardEnabled(); }
    bool refreshUpdate() const;
    bool stopUpdate() const { return refreshUpdate(); }

    void WebBrowserBeforeNavigate2(const QString &address);
    void WebBrowserDownloadComplete();

    // The text the address box shows for a location: a local path for a file, else the URL.
    static QString addressOf(const QUrl &url);
    static QUrl urlOf(const QString &address);

    // Tests: replaces the browser control's navigate operation (the web engine needs a display).
    void setNavigator(std::function<void(const QString &address)> navigator) { m_navigator = std::move(navigator); }

private:
    void buildToolStrip();
    QWidget *view();
    void invoke(const char *slot);
    void updateActions();
    // The file a download is written to first, beside the file the user chose, or empty.
    QString downloadTarget(const QUrl &url, const QString &suggestedName, const QString &mimeType);
    void downloadFinished(const QString &file, const QString &error);

    Host *m_host;
    QWidget *m_page;
    QLineEdit *m_weburl = nullptr;
    QWidget *m_view = nullptr;
    QAction *m_back = nullptr;
    QAction *m_forward = nullptr;
    QAction *m_stop = nullptr;
    QAction *m_refresh = nullptr;
    BrowserHistory m_history;
    std::function<void(const QString &)> m_navigator;
    // The file each running download writes, and the file the user chose for it: the chosen file
    // is replaced only once the whole answer has arrived.
    QHash<QString, QString> m_downloads;
};
