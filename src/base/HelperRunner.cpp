#include "base/HelperRunner.h"

#include "base/RunIndicator.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <utility>

HelperRunner::HelperRunner(const QString &program, quint64 addressSpaceLimit, QProcess::ProcessChannelMode channels,
                           QObject *parent)
    : QObject(parent), m_launcher(program, addressSpaceLimit, channels, this)
{
}

HelperRunner::~HelperRunner()
{
    cancel();
}

RunIndicator *HelperRunner::indicator()
{
    if (!m_indicator)
        m_indicator = new RunIndicator([this] { cancel(); }, this);
    return m_indicator;
}

void HelperRunner::setWindow(QWidget *window)
{
    indicator()->setWindow(window);
}

QProcess *HelperRunner::begin(QString *why)
{
    QProcess *process = m_launcher.take(why);
    m_stop = Stop::None;
    m_running = process;
    return process;
}

HelperRunner::Stop HelperRunner::wait(qint64 limitMs)
{
    QProcess *process = m_running;
    QEventLoop loop;
    connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer limit;
    limit.setSingleShot(true);
    if (limitMs > 0) {
        connect(&limit, &QTimer::timeout, process, [this] { stop(Stop::TimedOut); });
        // A timer counts milliseconds in an int: a longer limit (a PHP "Time Limit" above 24 days)
        // waits as long as a timer can, instead of overflowing into a time already past.
        limit.start(int(std::min<qint64>(limitMs, std::numeric_limits<int>::max())));
    }
    const qint64 group = process->processId();
    emit runStarted();
    if (m_indicator)
        m_indicator->started();
    if (process->state() != QProcess::NotRunning)
        loop.exec();
    if (m_indicator)
        m_indicator->finished();
    // Processes the helper left running in the background (a script's "cmd &") end with the run.
    HelperLauncher::endGroup(group);
    return m_stop;
}

void HelperRunner::finish()
{
    if (QProcess *process = std::exchange(m_running, nullptr))
        process->deleteLater();
    emit runFinished();
}

void HelperRunner::stop(Stop why)
{
    if (m_running && m_running->state() != QProcess::NotRunning) {
        m_stop = why;
        HelperLauncher::endGroup(m_running);
    }
}

void HelperRunner::end()
{
    stop(Stop::Ended);
}

void HelperRunner::cancel()
{
    stop(Stop::Cancelled);
}
