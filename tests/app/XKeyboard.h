#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The X server's keyboard as a test's hands: XTEST presses the key that types a keysym with the
// modifiers it needs there, found through the server's own keymap (XKB), so nothing depends on
// the layout beyond what the server offers. A keysym no key types gets a spare keycode for the
// run (as xdotool does); the destructor gives it back and releases every key still held.
// No Qt in here or in the implementation: Xlib's macros clash with Qt's headers.
class XKeyboard
{
public:
    XKeyboard();
    ~XKeyboard();

    // Empty when the display offers XTEST and XKB; else why not.
    const std::string &error() const { return m_error; }

    // The keysym of an X keysym name ("KP_7", "Shift_L", "a"), 0 when unknown.
    static uint32_t keysym(const char *name);
    // The keysym of a character (Latin-1 directly, others by the Unicode keysym rule).
    static uint32_t keysymOf(char32_t character);

    // Presses and releases the key that types keysym. shift: hold Shift around it (the keysym must
    // then be what the key types with Shift, under the current Num Lock). False when no key can.
    bool tap(uint32_t keysym, bool shift = false);
    // Types a character, with Shift when its key holds it on the shifted level.
    bool type(char32_t character);
    // Holds or releases a key that types nothing (Shift_L, Control_L, Caps_Lock...).
    bool press(uint32_t keysym);
    bool release(uint32_t keysym);
    // Sets the Num Lock by its key, as a user does.
    bool setNumLock(bool on);
    bool numLock();
    // Waits until the server has done everything sent so far.
    void sync();

private:
    struct Private;
    std::unique_ptr<Private> d;
    std::string m_error;
};
