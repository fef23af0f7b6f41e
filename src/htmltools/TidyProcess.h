#pragma once

#include "base/HelperRunner.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

class QProcess;
class QWidget;
class RunIndicator;

// Runs Tidy in the helper process `veltrano-tidy` beside the program: a page that overflows
// libtidy's stack or keeps it busy for minutes ends that process, never the editor. One process
// serves one run; the Tidy command starts the next one while the user picks the options, so a
// run does not wait for it (and starting it does not compete with showing a result).
// run() waits in a nested event loop: the window keeps painting, a "Running..." box with Cancel
// shows after a moment, and the user's input is kept from the rest of the program meanwhile.
class TidyProcess : public QObject
{
    Q_OBJECT

public:
    struct Message
    {
        int level;   // the library's TidyReportLevel
        quint32 line, col;
        QByteArray text;
    };
    struct Option
    {
        quint32 id;
        quint8 kind;   // 0 integer, 1 Boolean
        quint64 value;
    };
    struct Reply
    {
        QVector<Message> messages;
        QVector<Option> options;
        bool converged = false;
        QByteArray output;
    };

    explicit TidyProcess(QObject *parent = nullptr);
    ~TidyProcess() override;

    // request: the header and options as the helper reads them; source: the text, sent as it is.
    // Throws AppError when the helper crashed, ran out of time or memory or could not be
    // started, and SilentAbort when the user cancelled: the caller's state is then unchanged.
    // onOutput gets the result as soon as it arrives, while the helper may still run its last
    // parse; the run can still fail after it.
    Reply run(const QByteArray &request, const QByteArray &source,
              const std::function<void(const QByteArray &)> &onOutput = {});

    // Starts the helper for the next run unless one is waiting (a run starts one anyway).
    void prepare();

    static QString helperPath();
    // Tests: another program as the helper; a limit in milliseconds (0 for none).
    void setProgram(const QString &program);
    void setTimeLimitMs(int ms) { m_limitMs = ms; }
    int timeLimitMs() const { return m_limitMs; }
    // The window the "Running..." box belongs to while a run lasts.
    void setWindow(QWidget *window);
    RunIndicator *indicator() const { return m_runner->indicator(); }
    bool isRunning() const { return m_runner->isRunning(); }

public slots:
    void cancel();

signals:
    void runStarted();
    void runFinished();

private:
    void handOver(QProcess *process);

    HelperRunner *m_runner;
    int m_limitMs;
};
