#pragma once

#include "base/HelperRunner.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class RunIndicator;

// The bridge to the PHP engine: InitRequest, ExecutePHP, GetResultText and DoneRequest.
//
// Scripts run in the engine process `veltrano-php` beside the program, one process per run, so a
// script that crashes the engine, ends the process or never finishes cannot take the editor down.
// The next engine is started as soon as a run ends, so a check does not pay for the engine's
// start-up. ExecutePHP waits for the script in a nested event loop: the window keeps painting and
// the indicator keeps other commands out meanwhile; cancel() stops the run.
class PhpEngine : public QObject
{
    Q_OBJECT

public:
    explicit PhpEngine(QObject *parent = nullptr);
    ~PhpEngine() override;

    qint32 InitRequest();
    // Runs fileName (resolved against the current folder) to completion. The script's errors, its
    // exit(), the time limit and Cancel are reported in the result text in the engine's own error
    // layout. A failed engine (it cannot be started or load PHP, it crashed or ended before it
    // finished the run) throws AppError: that run has no result to show.
    void ExecutePHP(qint32 request, const char *fileName);
    // Compiles text without running any of it, as `php -l` does: true when it compiles. The result
    // text holds the compiler's messages (errors, and the warnings of a text that compiles); they
    // name the file `name`, which is never opened. Failures of the engine throw as for ExecutePHP.
    bool LintPHP(qint32 request, const QByteArray &text, const QString &name);
    // With a null buffer: the length of the result; otherwise copies up to size bytes of it.
    qint32 GetResultText(qint32 request, char *buffer, qint32 size) const;
    void DoneRequest(qint32 request);

    // The wall-clock limit of a run in seconds (the "Time Limit" setting; 0 for none).
    static int timeLimit();
    static QString enginePath();
    // An error in the engine's HTML layout, as the result text carries it.
    static QByteArray engineError(const QString &kind, const QString &message, const QString &file, int line);

    bool isRunning() const { return m_runner->isRunning(); }
    // Tests: runs this program as the engine instead of enginePath().
    void setProgram(const QString &program);
    // The runner's "Running..." box, for the window that shows it.
    RunIndicator *indicator() const { return m_runner->indicator(); }

public slots:
    // Stops the running script; its result says that it was stopped.
    void cancel();

signals:
    void runStarted();
    void runFinished();

private:
    // One request to an engine; returns the exit status the engine reported.
    int execute(qint32 request, const QByteArray &mode, const QByteArray &folder, const QByteArray &file,
                const QByteArray &input);

    HelperRunner *m_runner;
    QHash<qint32, QByteArray> m_results;
    qint32 m_lastRequest = 0;
};
