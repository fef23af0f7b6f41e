#pragma once

#include "macros/InputEvent.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class JournalHooks;

enum TRecorderState { rsIdle = 0, rsRecording = 1, rsPlaying = 2 };

// Records the desktop's keyboard and mouse input as a timed list of 20-byte event records and
// plays such a list back at a chosen speed, through the system-wide journal hooks. There is one
// recorder in the process: the hook procedures reach it through instance().
//
// A hook is installed exactly while State() is rsRecording (record hook) or rsPlaying (playback
// hook). Failing operations throw AppError.
class TRecorder
{
public:
    static constexpr int RecordSize = 20;

    // The process's recorder on hooks; nullptr while another recorder exists.
    static std::unique_ptr<TRecorder> create(std::unique_ptr<JournalHooks> hooks);
    static TRecorder *instance();
    ~TRecorder();

    TRecorder(const TRecorder &) = delete;
    TRecorder &operator=(const TRecorder &) = delete;

    void StartRecording(bool append);
    void StartPlayback();
    void Stop();
    void SaveToFile(const QString &name);
    void LoadFromFile(const QString &name);
    void SetSpeed(int32_t percent);

    TRecorderState State() const { return m_state; }
    // The recorded events back to back, and the stream's read/write position in it.
    const QByteArray &Events() const { return m_events; }
    qint64 position() const { return m_position; }
    const EventMsg &CurrentEvent() const { return m_current; }
    uint32_t StartTick() const { return m_startTick; }
    int32_t Speed() const { return m_speed; }
    bool hooked() const { return m_hooked; }
    JournalHooks *hooks() const { return m_hooks.get(); }

    // Kept for the macro panel: whether its Record continues the current recording.
    bool AppendMode = false;
    std::function<void(TRecorderState)> OnStateChange;

    // The hook procedures, called by the journal facility.
    int32_t JournalRecordProc(int code, EventMsg *event);
    int32_t JournalPlaybackProc(int code, EventMsg *event);
    // The user's own input while a playback runs (not the events it plays): Ctrl+Break ends the
    // playback, as it ends a recording.
    void userInputWhilePlaying(const EventMsg &event);

    static QByteArray toRecord(const EventMsg &event);
    static EventMsg fromRecord(const char *bytes);
    // When a stored time plays, counted from the start of the playback (32-bit arithmetic).
    static uint32_t playbackTime(uint32_t storedTime, int32_t speed, uint32_t startTick);

private:
    explicit TRecorder(std::unique_ptr<JournalHooks> hooks);
    void SetState(TRecorderState state);
    void writeCurrent();
    bool readCurrent();

    std::unique_ptr<JournalHooks> m_hooks;
    EventMsg m_current;
    TRecorderState m_state = rsIdle;
    QByteArray m_events;
    qint64 m_position = 0;
    bool m_hooked = false;
    uint32_t m_startTick = 0;
    int32_t m_speed = 10;
};

// The process's recorder on the desktop's journal facility, created on first use.
TRecorder *Recorder();
