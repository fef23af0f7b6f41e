#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QString>

// How a run of the engine process ended, from the engine's own word on standard error and from the
// way the process ended. The engine writes "ok <exit status>" as its last line after a run it
// completed, the script's own exit() included, and "failed: <reason>" when it could not do its
// part. Anything else (no start, a signal, an exit without that line, such as the loader not
// finding PHP) is a failed engine, never a clean result.
class PhpEngineReport
{
    Q_DECLARE_TR_FUNCTIONS(PhpEngineReport)

public:
    // What the engine wrote to standard error; only the end is kept (a script may fill
    // php://stderr, and the end is where the engine's line is).
    void addError(const QByteArray &bytes);

    // Why the run has no result, for the user; empty when the engine completed the run.
    QString failure(QProcess::ExitStatus status, int exitCode) const;
    // The exit status the engine reported after a completed run ("ok <status>"); -1 without one.
    int exitStatus() const;

private:
    QByteArray lastLine() const;
    // The engine's standard error without its own report, for the user to see what went wrong.
    QString details() const;

    QByteArray m_tail;
};
