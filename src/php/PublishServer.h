#pragma once

#include <QObject>
#include <QString>

class QProcess;

// PHP's built-in web server for the publish folder, started when the publish address is on this
// machine and nothing answers there, so Publish works without a web server installed. It stops
// with the editor (and with the editor's process, should that die first).
class PublishServer : public QObject
{
    Q_OBJECT

public:
    explicit PublishServer(QObject *parent = nullptr);
    ~PublishServer() override;

    // Makes sure something answers at address; throws AppError naming the address when the
    // server cannot be started there. Addresses that are not on this machine are left alone.
    void ensureFor(const QString &address, const QString &folder);
    bool isRunning() const;
    static bool isLoopback(const QString &host);
    static bool answers(const QString &host, int port);

private:
    void stop();

    QProcess *m_process = nullptr;
};
