#include "php/PhpEngine.h"

#include "base/AppError.h"
#include "base/ProgramPaths.h"
#include "php/PhpEngineReport.h"
#include "settings/SettingsKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <cstring>

namespace {

// The engine stops a script at the limit itself, with the line it had reached; this is only for
// an engine stuck where it cannot notice (a blocking call inside an extension).
constexpr int kKillGraceMs = 3000;
// The engine drops output beyond 16 MB; whatever gets past that (it should not) is cut here.
constexpr qsizetype kResultLimit = 17 * 1024 * 1024;
// The engine with its extensions maps about 200 MB; a script's own allocations stop at
// memory_limit long before this.
// (The engine process is never built under AddressSanitizer, so the bound holds in every build.)
constexpr quint64 kAddressSpaceLimit = quint64(4) << 30;

} // namespace

PhpEngine::PhpEngine(QObject *parent)
    : QObject(parent), m_runner(new HelperRunner(enginePath(), kAddressSpaceLimit, QProcess::SeparateChannels, this))
{
    connect(m_runner, &HelperRunner::runStarted, this, &PhpEngine::runStarted);
    connect(m_runner, &HelperRunner::runFinished, this, &PhpEngine::runFinished);
}

PhpEngine::~PhpEngine()
{
    cancel();
}

int PhpEngine::timeLimit()
{
    try {
        return qMax(0, Settings::global().integer(Values::PhpTimeLimit));
    } catch (const ConvertError &) {
        return QString::fromLatin1(Values::PhpTimeLimit.defaultText).toInt();
    }
}

QString PhpEngine::enginePath()
{
    return ProgramPaths::helperFolder() + QStringLiteral("/veltrano-php");
}

QByteArray PhpEngine::engineError(const QString &kind, const QString &message, const QString &file, int line)
{
    return QStringLiteral("<br />\n<b>%1</b>:  %2 in <b>%3</b> on line <b>%4</b><br />\n")
        .arg(kind, message, file, QString::number(line))
        .toUtf8();
}

void PhpEngine::setProgram(const QString &program)
{
    m_runner->setProgram(program.isEmpty() ? enginePath() : program);
}

qint32 PhpEngine::InitRequest()
{
    m_lastRequest = m_lastRequest == INT32_MAX ? 1 : m_lastRequest + 1;
    m_results.insert(m_lastRequest, QByteArray());
    return m_lastRequest;
}

void PhpEngine::ExecutePHP(qint32 request, const char *fileName)
{
    execute(request, "run", QDir::currentPath().toLocal8Bit(), QByteArray(fileName), QByteArray());
}

bool PhpEngine::LintPHP(qint32 request, const QByteArray &text, const QString &name)
{
    return execute(request, "lint", QByteArray(), name.toLocal8Bit(), text) == 0;
}

int PhpEngine::execute(qint32 request, const QByteArray &mode, const QByteArray &folder, const QByteArray &file,
                       const QByteArray &input)
{
    if (m_runner->isRunning())
        throw AppError(tr("A PHP script is already running."));
    QString why;
    QProcess *process = m_runner->begin(&why);
    if (!process)
        throw AppError(tr("The PHP engine cannot be started (%1): %2").arg(m_runner->program(), why));
    const int limit = timeLimit();
    QByteArray message = mode;
    message += '\0';
    message += QByteArray::number(limit);
    message += '\0';
    message += folder;
    message += '\0';
    message += file;
    message += '\0';
    message += input;
    process->write(message);
    process->closeWriteChannel();

    // Collected here, not in m_results: the table may grow while the nested loop runs.
    QByteArray result;
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process, &result] {
        result += process->readAllStandardOutput();
        if (result.size() > kResultLimit) {
            result.truncate(kResultLimit);
            m_runner->end();
        }
    });
    // The engine's word on how the run went comes last on standard error.
    PhpEngineReport report;
    connect(process, &QProcess::readyReadStandardError, this,
            [process, &report] { report.addError(process->readAllStandardError()); });
    const HelperRunner::Stop stop = m_runner->wait(limit > 0 ? qint64(limit) * 1000 + kKillGraceMs : 0);
    process->disconnect(this);
    if (stop != HelperRunner::Stop::Ended)
        result += process->readAllStandardOutput();
    report.addError(process->readAllStandardError());

    const QString name = QString::fromLocal8Bit(file);
    QString failure;
    int status = -1;
    switch (stop) {
    case HelperRunner::Stop::Cancelled:
        result += engineError(QStringLiteral("Fatal error"), tr("Script stopped by the user"), name, 0);
        break;
    case HelperRunner::Stop::TimedOut:
        result += engineError(QStringLiteral("Fatal error"),
                              limit == 1 ? tr("Maximum execution time of 1 second exceeded")
                                         : tr("Maximum execution time of %1 seconds exceeded").arg(limit),
                              name, 0);
        break;
    case HelperRunner::Stop::Ended:   // the output limit
        result += engineError(QStringLiteral("Fatal error"), tr("Output limit exceeded"), name, 0);
        break;
    case HelperRunner::Stop::None:
        failure = report.failure(process->exitStatus(), process->exitCode());
        status = report.exitStatus();
        break;
    }
    if (m_results.contains(request) && failure.isEmpty())
        m_results[request] = result;
    m_runner->finish();
    // The next check finds its engine started and waiting.
    m_runner->prepare();
    if (!failure.isEmpty())
        throw AppError(failure);
    return status;
}

qint32 PhpEngine::GetResultText(qint32 request, char *buffer, qint32 size) const
{
    const auto found = m_results.constFind(request);
    if (found == m_results.constEnd())
        return 0;
    const QByteArray &text = *found;
    if (!buffer)
        return qint32(text.size());
    const qint32 count = qMin<qint32>(qMax<qint32>(size, 0), qint32(text.size()));
    memcpy(buffer, text.constData(), size_t(count));
    return count;
}

void PhpEngine::DoneRequest(qint32 request)
{
    m_results.remove(request);
}

void PhpEngine::cancel()
{
    m_runner->cancel();
}
