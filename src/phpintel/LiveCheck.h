#pragma once

#include <QObject>
#include <QString>

class Host;
class LiveCheckMarks;
class LiveCheckRun;
class QLabel;
class QTimer;
struct LiveCheckMessage;

// Errors while typing: 300 ms after the last change of a document in PHP (the PHP highlighter, or
// the multi-language one on a text that opens PHP somewhere), its text is compiled, never run, by
// the engine process in the background; the errors are shown by LiveCheckMarks, and the message of
// the error on the caret's line in the status bar. Typing never waits for a check: a change during
// a check drops its result, and the next pause starts a newer check, which ends the older one.
// "Check PHP while typing" (the settings catalogue, on by default) switches it off.
class LiveCheck : public QObject
{
    Q_OBJECT

public:
    explicit LiveCheck(Host *host);

    static constexpr int kPauseMs = 300;
    // Larger documents are not checked: the text goes to the engine whole at every pause, and a
    // PHP script of this size is data, not code someone types in.
    static constexpr qint64 kLargestChecked = 4 * 1024 * 1024;

    LiveCheckRun *run() const { return m_run; }
    LiveCheckMarks *marks() const { return m_marks; }
    static bool enabled();

signals:
    // A pause handed the text to the engine.
    void started();
    // The errors of a check are shown (none when the text compiles), or a pause found nothing to
    // check and cleared them.
    void checked();

private:
    void onPause();
    void onFinished(bool compiles, const QList<LiveCheckMessage> &messages);
    void stop();
    void updateStatus();
    bool checksHighlighter() const;

    Host *m_host;
    QTimer *m_pause;
    LiveCheckRun *m_run;
    LiveCheckMarks *m_marks;
    QLabel *m_status = nullptr;
    quint64 m_sentSerial = 0;
};
