// Keysym numbers come from the X headers; no Qt header may follow (Xlib's macros clash with Qt).
#include "macros/VirtualKeys.h"

#include <X11/keysym.h>

namespace {

struct KeyPair
{
    uint32_t keysym;
    uint8_t virtualKey;
};

// Keys whose virtual key is not a letter, a digit, a function key or a keypad digit. The first
// keysym of a virtual key is the one playback uses.
constexpr KeyPair kKeys[] = {
    {XK_BackSpace, 0x08}, {XK_Tab, 0x09}, {XK_ISO_Left_Tab, 0x09}, {XK_Clear, 0x0C}, {XK_Return, 0x0D},
    {XK_KP_Enter, 0x0D}, {XK_Shift_L, 0x10}, {XK_Shift_R, 0x10}, {XK_Control_L, 0x11}, {XK_Control_R, 0x11},
    {XK_Alt_L, 0x12}, {XK_Alt_R, 0x12}, {XK_ISO_Level3_Shift, 0x12}, {XK_Pause, 0x13}, {XK_Break, 0x03},
    {XK_Caps_Lock, 0x14}, {XK_Escape, 0x1B}, {XK_space, 0x20}, {XK_Prior, 0x21}, {XK_Next, 0x22},
    {XK_End, 0x23}, {XK_Home, 0x24}, {XK_Left, 0x25}, {XK_Up, 0x26}, {XK_Right, 0x27}, {XK_Down, 0x28},
    {XK_Select, 0x29}, {XK_Print, 0x2C}, {XK_Insert, 0x2D}, {XK_Delete, 0x2E}, {XK_Help, 0x2F},
    {XK_Super_L, 0x5B}, {XK_Super_R, 0x5C}, {XK_Menu, 0x5D},
    {XK_KP_Multiply, 0x6A}, {XK_KP_Add, 0x6B}, {XK_KP_Separator, 0x6C}, {XK_KP_Subtract, 0x6D},
    {XK_KP_Decimal, 0x6E}, {XK_KP_Divide, 0x6F}, {XK_KP_Insert, 0x2D}, {XK_KP_Delete, 0x2E},
    {XK_KP_Home, 0x24}, {XK_KP_End, 0x23}, {XK_KP_Prior, 0x21}, {XK_KP_Next, 0x22}, {XK_KP_Left, 0x25},
    {XK_KP_Up, 0x26}, {XK_KP_Right, 0x27}, {XK_KP_Down, 0x28}, {XK_KP_Begin, 0x0C},
    {XK_Num_Lock, 0x90}, {XK_Scroll_Lock, 0x91},
    {XK_semicolon, 0xBA}, {XK_equal, 0xBB}, {XK_comma, 0xBC}, {XK_minus, 0xBD}, {XK_period, 0xBE},
    {XK_slash, 0xBF}, {XK_grave, 0xC0}, {XK_bracketleft, 0xDB}, {XK_backslash, 0xDC},
    {XK_bracketright, 0xDD}, {XK_apostrophe, 0xDE}, {XK_less, 0xE2},
};

} // namespace

uint8_t virtualKeyFromKeysym(uint32_t keysym, bool controlDown)
{
    if (keysym >= XK_a && keysym <= XK_z)
        return uint8_t('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z)
        return uint8_t('A' + (keysym - XK_A));
    if (keysym >= XK_0 && keysym <= XK_9)
        return uint8_t('0' + (keysym - XK_0));
    if (keysym >= XK_F1 && keysym <= XK_F24)
        return uint8_t(0x70 + (keysym - XK_F1));
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9)
        return uint8_t(0x60 + (keysym - XK_KP_0));
    if (keysym == XK_Pause && controlDown)
        return VirtualKey::Cancel;
    for (const KeyPair &key : kKeys) {
        if (key.keysym == keysym)
            return key.virtualKey;
    }
    return 0;
}

uint32_t keysymFromVirtualKey(uint8_t virtualKey)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return XK_a + (virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9')
        return XK_0 + (virtualKey - '0');
    if (virtualKey >= 0x70 && virtualKey <= 0x87)
        return XK_F1 + (virtualKey - 0x70);
    if (virtualKey >= 0x60 && virtualKey <= 0x69)
        return XK_KP_0 + (virtualKey - 0x60);
    // Break is Ctrl+Pause on a PC keyboard: the key to press is Pause.
    if (virtualKey == VirtualKey::Cancel)
        return XK_Pause;
    for (const KeyPair &key : kKeys) {
        if (key.virtualKey == virtualKey)
            return key.keysym;
    }
    return 0;
}
