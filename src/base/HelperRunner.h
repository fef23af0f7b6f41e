#pragma once

#include "base/HelperLauncher.h"

#include <QObject>
#include <QProcess>
#include <QString>

class QWidget;
class RunIndicator;

// One run of a helper process at a time (the PHP engine, HTML Tidy): the caller takes the helper
// with begin(), gives it its request, waits in wait() and gives it back with finish(). wait()
// runs a nested event loop: the window keeps painting, the indicator (when the caller asked for
// one) shows a "Running..." box with Cancel after a moment and keeps the user's input from the rest
// of the program. A run ends with the helper, at its time limit, on cancel() or on end(); either
// way the helper's whole process group ends with it.
class HelperRunner : public QObject
{
    Q_OBJECT

public:
    // Why a run ended before the helper did.
    enum class Stop {
        None,
        Cancelled,   // cancel(): the user's Cancel
        TimedOut,    // the time limit given to wait()
        Ended,       // end(): the caller's own reason (an answer that grew too large)
    };

    // addressSpaceLimit in bytes, 0 for none.
    HelperRunner(const QString &program, quint64 addressSpaceLimit, QProcess::ProcessChannelMode channels,
                 QObject *parent);
    // Ends a run still going.
    ~HelperRunner() override;

    QString program() const { return m_launcher.program(); }
    void setProgram(const QString &program) { m_launcher.setProgram(program); }
    // Starts the helper for the next run unless one is waiting (a run starts one anyway).
    void prepare() { m_launcher.prepare(); }

    // The "Running..." box's keeper, made on the first call: a runner never asked for it (one
    // without a window, in a program without widgets) shows nothing.
    RunIndicator *indicator();
    // The window the box belongs to.
    void setWindow(QWidget *window);

    bool isRunning() const { return m_running != nullptr; }
    // The helper for a run, running; null (with the system's reason in *why) when it cannot be
    // started. The run lasts until finish(); the process is the runner's.
    QProcess *begin(QString *why);
    // Waits until the helper ends, or ends it at limitMs (0 for none), on cancel() or on end().
    // Emits runStarted first. The helper's output is still there to read afterwards.
    Stop wait(qint64 limitMs);
    // The end of the run: the process is deleted later; emits runFinished.
    void finish();
    // Ends the running helper for the caller's reason: wait() returns Stop::Ended.
    void end();

public slots:
    // Ends the running helper: wait() returns Stop::Cancelled.
    void cancel();

signals:
    void runStarted();
    void runFinished();

private:
    void stop(Stop why);

    HelperLauncher m_launcher;
    QProcess *m_running = nullptr;
    RunIndicator *m_indicator = nullptr;
    Stop m_stop = Stop::None;
};
