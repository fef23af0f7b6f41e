#pragma once

#include "macros/JournalHooks.h"
#include "macros/X11Journal.h"

#include <QObject>

class QSocketNotifier;
class QTimer;

// The recorder's journal hooks on X11, run on the Qt event loop with no thread: recorded events
// arrive on a socket watched by a notifier, played events are injected by a timer that waits out
// each event's delay.
class X11JournalHooks : public QObject, public JournalHooks
{
    Q_OBJECT

public:
    X11JournalHooks();
    ~X11JournalHooks() override;

    bool installRecordHook() override;
    bool installPlaybackHook() override;
    void removeHook() override;
    uint32_t tickCount() override;

    X11Journal &journal() { return m_journal; }

private:
    // Hands the desktop's input to sink from the event loop; false when the server cannot record.
    bool watchInput(X11Journal::Sink sink);
    void playNext();

    X11Journal m_journal;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_playTimer;
    bool m_playing = false;
};
