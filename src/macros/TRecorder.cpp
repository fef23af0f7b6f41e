#include "macros/TRecorder.h"

#include "base/AppError.h"
#include "base/SafeWrite.h"
#include "macros/JournalHooks.h"
#include "macros/VirtualKeys.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

namespace {

TRecorder *g_instance = nullptr;

QString tr(const char *text)
{
    return QCoreApplication::translate("TRecorder", text);
}

bool isCtrlBreak(const EventMsg &event)
{
    return InputMessage::isKey(event.message) && (event.paramL & 0xFF) == VirtualKey::Cancel;
}

} // namespace

std::unique_ptr<TRecorder> TRecorder::create(std::unique_ptr<JournalHooks> hooks)
{
    if (g_instance)
        return nullptr;
    return std::unique_ptr<TRecorder>(new TRecorder(std::move(hooks)));
}

TRecorder *TRecorder::instance()
{
    return g_instance;
}

TRecorder::TRecorder(std::unique_ptr<JournalHooks> hooks)
    : m_hooks(std::move(hooks))
{
    g_instance = this;
}

TRecorder::~TRecorder()
{
    Stop();
    g_instance = nullptr;
}

QByteArray TRecorder::toRecord(const EventMsg &event)
{
    QByteArray bytes(RecordSize, Qt::Uninitialized);
    const uint32_t fields[5] = {event.message, event.paramL, event.paramH, event.time, event.hwnd};
    for (int i = 0; i < 5; ++i)
        qToLittleEndian<quint32>(fields[i], bytes.data() + 4 * i);
    return bytes;
}

EventMsg TRecorder::fromRecord(const char *bytes)
{
    EventMsg event;
    event.message = qFromLittleEndian<quint32>(bytes);
    event.paramL = qFromLittleEndian<quint32>(bytes + 4);
    event.paramH = qFromLittleEndian<quint32>(bytes + 8);
    event.time = qFromLittleEndian<quint32>(bytes + 12);
    event.hwnd = qFromLittleEndian<quint32>(bytes + 16);
    return event;
}

uint32_t TRecorder::playbackTime(uint32_t storedTime, int32_t speed, uint32_t startTick)
{
    // Division first: the stored time is cut to whole tenths of a second before scaling.
    return (storedTime / 100u) * uint32_t(speed) + startTick;
}

void TRecorder::writeCurrent()
{
    const QByteArray record = toRecord(m_current);
    const qint64 end = m_position + RecordSize;
    if (end > m_events.size())
        m_events.resize(end);
    std::copy(record.cbegin(), record.cend(), m_events.begin() + m_position);
    m_position = end;
}

bool TRecorder::readCurrent()
{
    // A partial record at the end is no event.
    if (m_events.size() - m_position < RecordSize)
        return false;
    m_current = fromRecord(m_events.constData() + m_position);
    m_position += RecordSize;
    return true;
}

void TRecorder::StartRecording(bool append)
{
    if (m_state != rsIdle)
        throw AppError(tr("Recorder: NotReady to record."));
    if (!append) {
        m_events.clear();
        m_position = 0;
        m_startTick = m_hooks->tickCount();
    } else {
        m_current.time = 0;
        if (!m_events.isEmpty()) {
            // Re-read the record before the position and stand where we stood: new events follow
            // it, and their times go on from its time, leaving out the time spent paused.
            const qint64 back = qMax<qint64>(0, m_position - RecordSize);
            const qint64 where = m_position;
            m_position = back;
            readCurrent();
            m_position = where;
        }
        m_startTick = m_hooks->tickCount() - m_current.time;
    }
    if (!m_hooks->installRecordHook())
        throw AppError(tr("JournalHook cannot be created"));
    m_hooked = true;
    SetState(rsRecording);
}

int32_t TRecorder::JournalRecordProc(int code, EventMsg *event)
{
    if (code < 0)
        return m_hooks->callNextHook(code, event);
    if (code != HookCode::Action)
        return 0;
    m_current = *event;
    m_current.time -= m_startTick;
    if (isCtrlBreak(m_current))
        SetState(rsIdle);
    writeCurrent();
    return 0;
}

void TRecorder::StartPlayback()
{
    if (m_state != rsIdle)
        throw AppError(tr("Recorder: Not ready to play."));
    if (m_events.size() < RecordSize)
        throw AppError(tr("Recorder: Nothing to play"));
    m_position = 0;
    readCurrent();
    if (!m_hooks->installPlaybackHook())
        throw AppError(tr("Playback hook cannot be created"));
    m_hooked = true;
    m_startTick = m_hooks->tickCount();
    // The first event is due at once. Its stored time only lies in the past of a tick counter
    // that has run longer than the recording's first pause, and the X server's clock starts
    // with the server.
    m_current.time = m_startTick;
    SetState(rsPlaying);
}

int32_t TRecorder::JournalPlaybackProc(int code, EventMsg *event)
{
    switch (code) {
    case HookCode::GetNext: {
        const int32_t delay = int32_t(m_current.time - m_hooks->tickCount());
        *event = m_current;
        return delay < 0 ? 0 : delay;
    }
    case HookCode::Skip:
        if (readCurrent())
            m_current.time = playbackTime(m_current.time, m_speed, m_startTick);
        else
            SetState(rsIdle);
        return 0;
    default:
        return m_hooks->callNextHook(code, event);
    }
}

void TRecorder::userInputWhilePlaying(const EventMsg &event)
{
    if (m_state == rsPlaying && isCtrlBreak(event))
        SetState(rsIdle);
}

void TRecorder::Stop()
{
    SetState(rsIdle);
}

void TRecorder::SetSpeed(int32_t percent)
{
    if (percent > 0)
        m_speed = percent;
}

void TRecorder::SetState(TRecorderState state)
{
    if (state == rsIdle && m_hooked) {
        m_hooked = false;
        m_hooks->removeHook();
    }
    if (state == m_state)
        return;
    m_state = state;
    if (OnStateChange)
        OnStateChange(state);
}

void TRecorder::SaveToFile(const QString &name)
{
    m_position = 0;
    // A failed write leaves the macro saved before under that name as it was.
    SafeWrite::write(name, m_events, SafeWrite::RefuseLinks);
    m_position = m_events.size();
    Stop();
}

void TRecorder::LoadFromFile(const QString &name)
{
    QFile file(name);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(tr("Cannot open file \"%1\". %2").arg(name, file.errorString()));
    m_events.clear();
    m_position = 0;
    QByteArray bytes = file.readAll();
    const bool failed = file.error() != QFileDevice::NoError;
    // Only whole records are events; a cut-off tail would shift every record appended after it.
    bytes.truncate(bytes.size() - bytes.size() % RecordSize);
    m_events = bytes;
    m_position = m_events.size();
    if (failed)
        throw AppError(tr("Cannot read file \"%1\". %2").arg(name, file.errorString()));
    Stop();
}
