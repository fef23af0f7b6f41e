#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "base/PageShower.h"
#include "php/PreviewFollower.h"

class BrowserPage;
class PhpEngine;
class PublishServer;
class Host;
class Toutput;

// The Run menu's PHP check and preview commands and the PHP/preview tool buttons: checkphp,
// Preview and Publish, over the engine bridge, the output window and the browser page. Its
// browser page and local server show other subsystems' pages too (the PageShower service).
class PhpCommands : public QObject, public PageShower
{
    Q_OBJECT

public:
    explicit PhpCommands(Host *host);

    void checkphp(bool preview);
    void Preview(QChar mode);
    void Publish();
    void OpenIE(const QString &address);

    PhpEngine *engine() const { return m_engine; }
    BrowserPage *browser() const { return m_browser; }
    PublishServer *server() const { return m_server; }
    PreviewFollower *follower() const { return m_follower; }
    // The output window; created with the other windows at start-up, else on first use.
    Toutput *output();
    void createToutput() { output(); }

    // Starts the local server for the address when it is one of this machine's, and browses it.
    void showPage(const QString &address, const QString &publishFolder) override;
    // Tests: replaces the desktop's browser for "e" previews.
    void setExternalOpener(std::function<void(const QString &)> opener) { m_openExternal = std::move(opener); }

    // Every line break (CR, LF or CR LF) as CR LF; nothing else changes.
    static QByteArray withCrLf(const QByteArray &text);

private:
    QPointer<Toutput> m_output;
    void createActions();
    QByteArray runScript();
    void showErrors(const QString &result, const QStringList &ownFiles, const QString &shownName);
    void writePreviewFile(const QByteArray &result);
    // Sends the browser page to a preview: brought to the front, or refreshed in place when the
    // preview follows a save.
    void showPreview(PreviewFollower::Kind kind, const QString &address);
    void redoPreview(PreviewFollower::Kind kind, const QString &address);

    Host *m_host;
    PhpEngine *m_engine;
    BrowserPage *m_browser;
    PublishServer *m_server;
    PreviewFollower *m_follower = nullptr;
    bool m_refreshing = false;
    qint32 m_PhpRequest = 0;
    std::function<void(const QString &)> m_openExternal;
};
