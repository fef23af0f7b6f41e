#pragma once

#include "base/HelperLauncher.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QProcess;
class QTimer;

// One message of the compiler about a text, as the engine's check mode reports it.
struct LiveCheckMessage
{
    // The engine's E_* number (E_PARSE 4, E_COMPILE_ERROR 64, ...), without its flags.
    int type = 0;
    // 1-based, as the compiler counts.
    int line = 0;
    // The bytes of the token a parse error names, from the start of the text; -1 when none.
    qint64 offset = -1;
    qint64 length = 0;
    QString text;

    // An error that stops the compiler (the text does not compile), not a warning or notice.
    bool isError() const;
    bool operator==(const LiveCheckMessage &) const = default;
};

// Compiles a text in the PHP engine process, never running it, without waiting for it: start()
// hands the text over and returns, and finished() brings the messages when the engine is done.
// A newer start() or cancel() ends the engine of the older check, whose result never comes. One
// engine is kept started and waiting after the first check, so that a check does not pay for the
// engine's start-up.
class LiveCheckRun : public QObject
{
    Q_OBJECT

public:
    explicit LiveCheckRun(QObject *parent = nullptr);
    ~LiveCheckRun() override;

    // name is the name the messages give the text; nothing is read from or written to the disk.
    void start(const QByteArray &text, const QString &name);
    void cancel();
    bool isRunning() const { return m_process != nullptr; }
    // Tests and tools: another engine program.
    void setProgram(const QString &program) { m_launcher.setProgram(program); }
    QString program() const { return m_launcher.program(); }

    // The engine's check-mode output read into messages (lines that do not have its layout are
    // skipped).
    static QList<LiveCheckMessage> parse(const QByteArray &output);

signals:
    // compiles: the engine's verdict, as `php -l` gives it.
    void finished(bool compiles, const QList<LiveCheckMessage> &messages);
    // The engine could not do its part (it could not start, it crashed, it ran out of time).
    void failed(const QString &reason);

private:
    void onFinished();
    void endRun();

    HelperLauncher m_launcher;
    QProcess *m_process = nullptr;
    QTimer *m_limit;
    QByteArray m_output;
    QByteArray m_report;
};
