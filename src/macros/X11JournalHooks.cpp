#include "macros/X11JournalHooks.h"

#include "macros/TRecorder.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

X11JournalHooks::X11JournalHooks()
{
    m_playTimer = new QTimer(this);
    m_playTimer->setSingleShot(true);
    m_playTimer->setTimerType(Qt::PreciseTimer);
    connect(m_playTimer, &QTimer::timeout, this, &X11JournalHooks::playNext);
}

X11JournalHooks::~X11JournalHooks()
{
    removeHook();
}

uint32_t X11JournalHooks::tickCount()
{
    return m_journal.serverTime();
}

bool X11JournalHooks::installRecordHook()
{
    removeHook();
    return watchInput([](EventMsg &event, bool) {
        if (TRecorder *recorder = TRecorder::instance())
            recorder->JournalRecordProc(HookCode::Action, &event);
    });
}

bool X11JournalHooks::watchInput(X11Journal::Sink sink)
{
    const int socket = m_journal.startRecording(std::move(sink));
    if (socket < 0)
        return false;
    m_notifier = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { m_journal.processRecorded(); });
    return true;
}

bool X11JournalHooks::installPlaybackHook()
{
    removeHook();
    if (!m_journal.canPlay())
        return false;
    // The user's Ctrl+Break stops a playback as it stops a recording; the keys the playback itself
    // sends are not the user's. Where the server cannot record, the playback runs to its end.
    watchInput([](EventMsg &event, bool played) {
        if (TRecorder *recorder = TRecorder::instance(); recorder && !played)
            recorder->userInputWhilePlaying(event);
    });
    // The first event is asked for once the caller has set the start time and the state.
    m_playing = true;
    m_playTimer->start(0);
    return true;
}

void X11JournalHooks::removeHook()
{
    if (m_notifier) {
        // This may run inside the notifier's own signal (Ctrl+Break ends a recording).
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    m_journal.stopRecording();
    m_playing = false;
    m_playTimer->stop();
    // However the playback ended (its last event, Stop, Ctrl+Break or an error), no key or button
    // it pressed stays down: a macro cut off by Ctrl+Break would leave Ctrl held.
    m_journal.releasePlayed();
}

void X11JournalHooks::playNext()
{
    TRecorder *recorder = TRecorder::instance();
    if (!m_playing || !recorder)
        return;
    try {
        EventMsg event;
        const int32_t delay = recorder->JournalPlaybackProc(HookCode::GetNext, &event);
        if (delay > 0) {
            m_playTimer->start(delay);
            return;
        }
        m_journal.inject(event);
        recorder->JournalPlaybackProc(HookCode::Skip, &event);
    } catch (...) {
        // The error goes on to the event loop's handler; the playback ends here with nothing held.
        recorder->Stop();
        throw;
    }
    // One event per pass of the event loop: the program stays responsive during a long macro.
    if (m_playing)
        m_playTimer->start(0);
}

TRecorder *Recorder()
{
    if (TRecorder *recorder = TRecorder::instance())
        return recorder;
    // Lives until the application object goes: its hooks hold Qt objects and display connections.
    static std::unique_ptr<TRecorder> recorder;
    recorder = TRecorder::create(std::make_unique<X11JournalHooks>());
    qAddPostRoutine([] { recorder.reset(); });
    return recorder.get();
}
