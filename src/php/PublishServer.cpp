#include "php/PublishServer.h"

#include "base/AppError.h"
#include "base/WebView.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <csignal>
#include <netdb.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kStartTimeoutMs = 5000;

} // namespace

PublishServer::PublishServer(QObject *parent)
    : QObject(parent)
{
}

PublishServer::~PublishServer()
{
    stop();
}

bool PublishServer::isRunning() const
{
    return m_process && m_process->state() == QProcess::Running;
}

bool PublishServer::isLoopback(const QString &host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host.startsWith(QLatin1String("127.")) ||
           host == QLatin1String("::1");
}

bool PublishServer::answers(const QString &host, int port)
{
    addrinfo hints = {};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.toLocal8Bit().constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return false;
    bool answered = false;
    for (addrinfo *a = found; a && !answered; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0)
            continue;
        // On this machine a connection is accepted or refused at once.
        answered = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        close(fd);
    }
    freeaddrinfo(found);
    return answered;
}

void PublishServer::stop()
{
    if (m_process) {
        m_process->kill();
        m_process->waitForFinished(1000);
        delete m_process;
        m_process = nullptr;
    }
}

void PublishServer::ensureFor(const QString &address, const QString &folder)
{
    const QUrl url(address);
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0 || !isLoopback(url.host()))
        return;
    const int port = url.port(80);
    const QString host = url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral("127.0.0.1") : url.host();
    // Local pages' scripts may talk to the publish address, whoever answers there.
    QUrl origin;
    origin.setScheme(QStringLiteral("http"));
    origin.setHost(host);
    origin.setPort(port);
    WebView::setLocalServer(origin);
    if (answers(host, port))
        return;
    stop();

    const QString php = QStandardPaths::findExecutable(QStringLiteral("php"));
    if (php.isEmpty())
        throw AppError(tr("Nothing answers at %1, and PHP's built-in web server cannot be started there: "
                          "the php command is not installed.").arg(address));
    const QString listen = (host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]:%2") : QStringLiteral("%1:%2"))
                               .arg(host).arg(port);
    m_process = new QProcess(this);
    m_process->setProgram(php);
    m_process->setArguments({QStringLiteral("-S"), listen, QStringLiteral("-t"), folder, QStringLiteral("-d"),
                             QStringLiteral("display_errors=1"), QStringLiteral("-d"), QStringLiteral("html_errors=1")});
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    // The server must not outlive the editor, however the editor ends.
    m_process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // Its request log is read away so the pipe never fills; the last lines say why it failed.
    auto log = std::make_shared<QByteArray>();
    connect(m_process, &QProcess::readyRead, m_process, [process = m_process, log] {
        *log += process->readAll();
        if (log->size() > 4096)
            *log = log->right(4096);
    });
    m_process->start();

    QDeadlineTimer deadline(kStartTimeoutMs);
    QString reason;
    while (reason.isEmpty()) {
        if (m_process->waitForFinished(20) || m_process->state() == QProcess::NotRunning) {
            *log += m_process->readAll();
            reason = QString::fromLocal8Bit(*log).trimmed();
            if (reason.isEmpty())
                reason = m_process->errorString();
        } else if (answers(host, port)) {
            return;
        } else if (deadline.hasExpired()) {
            reason = tr("it did not answer");
        }
    }
    stop();
    throw AppError(tr("Nothing answers at %1, and PHP's built-in web server could not be started there (%2).\n"
                      "Choose a publish address with a free port above 1024 in the preferences, or start a web server.")
                       .arg(address, reason.section(QLatin1Char('\n'), -1)));
}
