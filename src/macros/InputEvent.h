#pragma once

#include <cstdint>

// One recorded input event, laid out as the 20-byte record of a macro file: five unsigned 32-bit
// little-endian fields. The message codes and the virtual-key byte are those of the Windows
// journal, so a macro file keeps one meaning whatever desktop recorded it.
struct EventMsg
{
    uint32_t message = 0;
    uint32_t paramL = 0;   // keys: virtual key in the low byte; mouse: x
    uint32_t paramH = 0;   // mouse: y
    uint32_t time = 0;     // milliseconds
    uint32_t hwnd = 0;     // stored, never interpreted
};

namespace InputMessage {
constexpr uint32_t KeyDown = 0x0100;
constexpr uint32_t KeyUp = 0x0101;
constexpr uint32_t SysKeyDown = 0x0104;
constexpr uint32_t SysKeyUp = 0x0105;
constexpr uint32_t KeyFirst = 0x0100;
constexpr uint32_t KeyLast = 0x0108;
constexpr uint32_t MouseMove = 0x0200;
constexpr uint32_t LButtonDown = 0x0201;
constexpr uint32_t LButtonUp = 0x0202;
constexpr uint32_t RButtonDown = 0x0204;
constexpr uint32_t RButtonUp = 0x0205;
constexpr uint32_t MButtonDown = 0x0207;
constexpr uint32_t MButtonUp = 0x0208;
constexpr uint32_t XButtonDown = 0x020B;
constexpr uint32_t XButtonUp = 0x020C;

inline bool isKey(uint32_t message) { return message >= KeyFirst && message <= KeyLast; }
} // namespace InputMessage

// Codes the system passes to the journal hook procedures.
namespace HookCode {
constexpr int Action = 0;        // record: an event was taken from the queue
constexpr int GetNext = 1;       // playback: which event comes next, and when
constexpr int Skip = 2;          // playback: the current event was used
constexpr int SysModalOn = 4;
constexpr int SysModalOff = 5;
} // namespace HookCode
