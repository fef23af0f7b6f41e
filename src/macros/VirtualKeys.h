#pragma once

#include <cstdint>

// Windows virtual-key codes, the key identity a macro record stores in paramL's low byte.
namespace VirtualKey {
constexpr uint8_t Cancel = 0x03;   // Ctrl+Break
constexpr uint8_t Pause = 0x13;
constexpr uint8_t Control = 0x11;
}

// X keysyms to virtual keys and back. A key is named by its keysym without modifiers (the
// unshifted level), the way a virtual key names a key whatever Shift does; Ctrl+Pause is Break,
// which is VK_CANCEL.
uint8_t virtualKeyFromKeysym(uint32_t keysym, bool controlDown);
// The keysym of a virtual key's key (0 when none).
uint32_t keysymFromVirtualKey(uint8_t virtualKey);
