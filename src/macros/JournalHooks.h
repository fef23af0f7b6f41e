#pragma once

#include "macros/InputEvent.h"

// The desktop's journal facility the recorder stands on: one system-wide hook at a time, which
// calls the recorder's hook procedures (TRecorder::JournalRecordProc / JournalPlaybackProc) on
// the user-interface thread while the event loop runs.
class JournalHooks
{
public:
    virtual ~JournalHooks() = default;

    // False when the system refuses the hook.
    virtual bool installRecordHook() = 0;
    virtual bool installPlaybackHook() = 0;
    virtual void removeHook() = 0;
    // The millisecond counter recorded event times are stamped with (32 bits, wrapping).
    virtual uint32_t tickCount() = 0;
    // What the next hook in the chain answers; there is no chain on X11.
    virtual int32_t callNextHook(int /*code*/, EventMsg * /*event*/) { return 0; }
};
