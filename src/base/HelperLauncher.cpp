#include "base/HelperLauncher.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kStartWaitMs = 5000;

} // namespace

HelperLauncher::HelperLauncher(QString program, quint64 addressSpaceLimit, QProcess::ProcessChannelMode channels,
                               QObject *owner)
    : m_program(std::move(program)), m_limit(addressSpaceLimit), m_channels(channels), m_owner(owner)
{
}

HelperLauncher::~HelperLauncher()
{
    if (m_ready) {
        m_ready->kill();
        m_ready->waitForFinished(1000);
    }
}

void HelperLauncher::setProgram(const QString &program)
{
    m_program = program;
    dropWaiting();
}

void HelperLauncher::dropWaiting()
{
    if (m_ready) {
        m_ready->kill();
        m_ready->waitForFinished(1000);
        delete m_ready;
        m_ready = nullptr;
    }
}

QProcess *HelperLauncher::start()
{
    auto *process = new QProcess(m_owner);
    process->setProgram(m_program);
    process->setProcessChannelMode(m_channels);
    const rlim_t limit = rlim_t(m_limit);
    // Runs in the child between fork and exec: system calls only.
    process->setChildProcessModifier([limit] {
        // A helper waiting for its request must not outlive a program that died.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A group of its own: whatever the helper starts (a script's shell_exec, proc_open,
        // "cmd &") is in it and ends with it.
        setpgid(0, 0);
        if (limit > 0) {
            const rlimit memory = {limit, limit};
            setrlimit(RLIMIT_AS, &memory);
        }
    });
    process->start();
    return process;
}

void HelperLauncher::prepare()
{
    if (!m_ready)
        m_ready = start();
}

QProcess *HelperLauncher::take(QString *why)
{
    QProcess *process = m_ready;
    m_ready = nullptr;
    if (process && process->state() == QProcess::NotRunning) {
        process->deleteLater();
        process = nullptr;
    }
    if (!process)
        process = start();
    if (process->state() == QProcess::Starting)
        process->waitForStarted(kStartWaitMs);
    if (process->state() != QProcess::Running) {
        if (why)
            *why = process->errorString();
        process->deleteLater();
        return nullptr;
    }
    return process;
}

void HelperLauncher::endGroup(QProcess *process)
{
    endGroup(process->processId());
    process->kill();
}

void HelperLauncher::endGroup(qint64 group)
{
    if (group > 0)
        ::kill(-pid_t(group), SIGKILL);
}
