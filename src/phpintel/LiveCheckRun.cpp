#include "phpintel/LiveCheckRun.h"

#include "base/ProgramPaths.h"

#include <QProcess>
#include <QTimer>

namespace {

// A compile that runs away (the engine stops itself at its own limit first).
constexpr int kEngineLimitSeconds = 10;
constexpr int kKillAfterMs = (kEngineLimitSeconds + 3) * 1000;
// Compiling stops far below this; the engine is never built under AddressSanitizer.
constexpr quint64 kAddressSpaceLimit = quint64(4) << 30;
// The error bits besides the flags the engine adds to a message's type (E_DONT_BAIL).
constexpr int kErrorTypes = 1 | 4 | 16 | 64 | 256 | 4096;   // E_ERROR E_PARSE E_CORE_ERROR E_COMPILE_ERROR E_USER_ERROR E_RECOVERABLE_ERROR
constexpr int kTypeMask = 0x7fff;

QString unescaped(const QByteArray &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            c = next == 't' ? '\t' : next == 'r' ? '\r' : next == 'n' ? '\n' : next;
        }
        bytes += c;
    }
    return QString::fromUtf8(bytes);
}

} // namespace

bool LiveCheckMessage::isError() const
{
    return (type & kErrorTypes) != 0;
}

LiveCheckRun::LiveCheckRun(QObject *parent)
    : QObject(parent),
      m_launcher(ProgramPaths::helperFolder() + QStringLiteral("/veltrano-php"), kAddressSpaceLimit,
                 QProcess::SeparateChannels, this),
      m_limit(new QTimer(this))
{
    m_limit->setSingleShot(true);
    connect(m_limit, &QTimer::timeout, this, [this] {
        endRun();
        emit failed(tr("The PHP engine did not finish the check in time."));
    });
}

LiveCheckRun::~LiveCheckRun()
{
    endRun();
}

void LiveCheckRun::start(const QByteArray &text, const QString &name)
{
    endRun();
    QString why;
    m_process = m_launcher.take(&why);
    if (!m_process) {
        emit failed(tr("The PHP engine cannot be started (%1): %2").arg(m_launcher.program(), why));
        return;
    }
    m_output.clear();
    m_report.clear();
    QProcess *process = m_process;
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] { m_output += process->readAllStandardOutput(); });
    connect(process, &QProcess::readyReadStandardError, this, [this, process] { m_report += process->readAllStandardError(); });
    connect(process, &QProcess::finished, this, &LiveCheckRun::onFinished);
    QByteArray request("check");
    request += '\0';
    request += QByteArray::number(kEngineLimitSeconds);
    request += '\0';
    request += '\0';
    request += name.toLocal8Bit();
    request += '\0';
    // The pipe takes the text as fast as the engine reads it, from the event loop.
    process->write(request);
    process->write(text);
    process->closeWriteChannel();
    m_limit->start(kKillAfterMs);
}

void LiveCheckRun::cancel()
{
    endRun();
}

void LiveCheckRun::endRun()
{
    m_limit->stop();
    if (!m_process)
        return;
    QProcess *process = m_process;
    m_process = nullptr;
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning)
        HelperLauncher::endGroup(process);
    process->deleteLater();
}

void LiveCheckRun::onFinished()
{
    QProcess *process = m_process;
    m_output += process->readAllStandardOutput();
    m_report += process->readAllStandardError();
    const bool normal = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    endRun();
    // The engine's word on the run is the last line of its standard error.
    const QByteArray last = m_report.trimmed().split('\n').constLast();
    m_launcher.prepare();
    if (!normal || !last.startsWith("ok ")) {
        emit failed(last.startsWith("failed: ") ? QString::fromLocal8Bit(last.mid(8))
                                                : tr("The PHP engine ended before it finished the check."));
        return;
    }
    emit finished(last.mid(3).toInt() == 0, parse(m_output));
}

QList<LiveCheckMessage> LiveCheckRun::parse(const QByteArray &output)
{
    QList<LiveCheckMessage> messages;
    for (const QByteArray &line : output.split('\n')) {
        QList<QByteArray> fields;
        qsizetype from = 0;
        // The text, the last field, holds no tab: the engine writes its tabs as "\t".
        for (int i = 0; i < 4; ++i) {
            const qsizetype tab = line.indexOf('\t', from);
            if (tab < 0)
                break;
            fields << line.sliced(from, tab - from);
            from = tab + 1;
        }
        if (fields.size() != 4)
            continue;
        bool ok[4];
        LiveCheckMessage message;
        message.type = fields[0].toInt(&ok[0]) & kTypeMask;
        message.line = fields[1].toInt(&ok[1]);
        message.offset = fields[2].toLongLong(&ok[2]);
        message.length = fields[3].toLongLong(&ok[3]);
        if (!(ok[0] && ok[1] && ok[2] && ok[3]))
            continue;
        message.text = unescaped(line.sliced(from));
        messages << message;
    }
    return messages;
}
