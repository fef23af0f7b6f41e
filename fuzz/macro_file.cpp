// The macro file loader: a .vmc file is a user's file like any other. It is loaded, then played
// back to the end on a journal facility whose clock runs ahead by each asked delay, and every key
// event's virtual key is mapped to the key it presses.
#include "base/AppError.h"
#include "macros/JournalHooks.h"
#include "macros/TRecorder.h"
#include "macros/VirtualKeys.h"

#include "FuzzSupport.h"

#include <QFile>

namespace {

class ClockHooks : public JournalHooks
{
public:
    uint32_t now = 0;
    bool installRecordHook() override { return true; }
    bool installPlaybackHook() override { return true; }
    void removeHook() override {}
    uint32_t tickCount() override { return now; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static ClockHooks *hooks = new ClockHooks;
    static std::unique_ptr<TRecorder> recorder = TRecorder::create(std::unique_ptr<JournalHooks>(hooks));
    const QString path = Fuzz::scratchFolder() + QStringLiteral("/macro.vmc");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    // The speed comes from the first byte, as the macro panel's speed box would set it.
    recorder->SetSpeed(size ? 1 + data[0] % 200 : 10);
    try {
        recorder->LoadFromFile(path);
        recorder->StartPlayback();
    } catch (const AppError &) {
        return 0;
    }
    const qint64 records = recorder->Events().size() / TRecorder::RecordSize;
    for (qint64 n = 0; recorder->State() == rsPlaying; ++n) {
        if (n > records)
            std::abort();   // every Skip moves on by one record
        EventMsg event;
        const int32_t delay = recorder->JournalPlaybackProc(HookCode::GetNext, &event);
        if (delay < 0)
            std::abort();
        hooks->now += uint32_t(delay);
        if (InputMessage::isKey(event.message))
            keysymFromVirtualKey(uint8_t(event.paramL & 0xFF));
        recorder->JournalPlaybackProc(HookCode::Skip, &event);
    }
    return 0;
}
