#pragma once

#include <QProcess>
#include <QString>

class QObject;

// Starts the helper processes that run outside code beside the program (the PHP engine, HTML
// Tidy) and keeps one started and waiting, so that a run does not pay for the start-up. A helper
// has a process group of its own, so that whatever it starts ends with it; it does not outlive
// the program; and its address space is bounded, so that a runaway run ends the helper with an
// allocation failure before it pushes the desktop into swap.
class HelperLauncher
{
public:
    // addressSpaceLimit in bytes, 0 for none. The processes belong to owner.
    HelperLauncher(QString program, quint64 addressSpaceLimit, QProcess::ProcessChannelMode channels, QObject *owner);
    // Ends the waiting helper.
    ~HelperLauncher();
    HelperLauncher(const HelperLauncher &) = delete;
    HelperLauncher &operator=(const HelperLauncher &) = delete;

    QString program() const { return m_program; }
    // Another program from now on (tests); a helper of the old one waiting ends.
    void setProgram(const QString &program);

    // Starts a helper unless one is waiting.
    void prepare();
    // The waiting helper, or one started now, running; null when it cannot be started (why then
    // holds the system's reason).
    QProcess *take(QString *why);

    // Ends the process and every process in its group.
    static void endGroup(QProcess *process);
    // Ends what is left of a helper's group once the helper itself has ended.
    static void endGroup(qint64 group);

private:
    QProcess *start();
    void dropWaiting();

    QString m_program;
    quint64 m_limit;
    QProcess::ProcessChannelMode m_channels;
    QObject *m_owner;
    QProcess *m_ready = nullptr;
};
