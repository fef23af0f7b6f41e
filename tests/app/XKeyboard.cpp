/*
 * Sends key events to the X server and keeps the books needed to undo them. The constructor opens
 * the connection, checks both extensions and loads the keymap; a failure there sets m_error, after
 * which the calls that send keys return false. A tap looks its key up under the locked modifiers,
 * falls back to a spare keycode, and sends events through Private::key, which records what is
 * down. The destructor works from those records.
 */
#include "XKeyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <vector>

struct XKeyboard::Private
{
    Display *dpy = nullptr;
    int minCode = 8;
    int maxCode = 255;
    XkbDescPtr xkb = nullptr;
    std::vector<KeyCode> remapped;
    std::vector<KeyCode> held;

    // Runs after the body of ~XKeyboard, which still needs the connection to release keys and
    // clear spare keycodes.
    ~Private()
    {
        if (xkb)
            XkbFreeKeyboard(xkb, 0, True);
        if (dpy)
            XCloseDisplay(dpy);
    }

    // The map is a client-side copy, so it is fetched again after a remap; otherwise find would
    // miss the new key.
    void reload()
    {
        if (xkb)
            XkbFreeKeyboard(xkb, 0, True);
        xkb = XkbGetMap(dpy, XkbAllClientInfoMask, XkbUseCoreKbd);
    }

    // Only locked modifiers count: a Control held through press does not change which key is
    // looked up.
    unsigned lockedMods()
    {
        XkbStateRec state = {};
        XkbGetState(dpy, XkbUseCoreKbd, &state);
        return state.locked_mods;
    }

    // The key that types sym under mods, as the server's keymap translates it.
    KeyCode find(KeySym sym, unsigned mods)
    {
        if (!xkb)
            return 0;
        for (int code = minCode; code <= maxCode; ++code) {
            unsigned modsOut = 0;
            KeySym out = NoSymbol;
            if (XkbTranslateKeyCode(xkb, KeyCode(code), mods, &modsOut, &out) && out == sym)
                return KeyCode(code);
        }
        return 0;
    }

    // A keycode that types nothing now gets sym on both levels for the rest of the run.
    KeyCode remap(KeySym sym)
    {
        for (int code = maxCode; code >= minCode; --code) {
            if (XkbKeyNumSyms(xkb, code) != 0 || std::count(remapped.cbegin(), remapped.cend(), code))
                continue;
            // The same keysym on both levels makes the key type it with or without Shift.
            KeySym syms[2] = {sym, sym};
            XChangeKeyboardMapping(dpy, code, 2, syms, 1);
            XSync(dpy, False);
            remapped.push_back(KeyCode(code));
            reload();
            return KeyCode(code);
        }
        return 0;
    }

    KeyCode modifierKey(KeySym sym)
    {
        if (const KeyCode code = XKeysymToKeycode(dpy, sym))
            return code;
        return remap(sym);
    }

    // CurrentTime is 0, which XTEST takes as no delay. One release drops every record of the code,
    // even after repeated presses.
    void key(KeyCode code, bool press)
    {
        XTestFakeKeyEvent(dpy, code, press ? True : False, CurrentTime);
        if (press)
            held.push_back(code);
        else
            held.erase(std::remove(held.begin(), held.end(), code), held.end());
    }
};

XKeyboard::XKeyboard()
    : d(std::make_unique<Private>())
{
    d->dpy = XOpenDisplay(nullptr);
    if (!d->dpy) {
        m_error = "no X display";
        return;
    }
    int event = 0, error = 0, major = 0, minor = 0, opcode = 0;
    if (!XTestQueryExtension(d->dpy, &event, &error, &major, &minor)) {
        m_error = "the X server offers no XTEST";
        return;
    }
    // XkbQueryExtension reads these as the version wanted, so the XTEST numbers left in them must
    // be replaced.
    major = XkbMajorVersion;
    minor = XkbMinorVersion;
    if (!XkbQueryExtension(d->dpy, &opcode, &event, &error, &major, &minor)) {
        m_error = "the X server offers no XKB";
        return;
    }
    XDisplayKeycodes(d->dpy, &d->minCode, &d->maxCode);
    d->reload();
    if (!d->xkb)
        m_error = "the X server gives no keymap";
}

XKeyboard::~XKeyboard()
{
    if (!d->dpy)
        return;
    // A copy, because each release erases from d->held.
    const std::vector<KeyCode> held = d->held;
    for (KeyCode code : held)
        d->key(code, false);
    for (KeyCode code : d->remapped) {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(d->dpy, code, 1, &none, 1);
    }
    XSync(d->dpy, False);
}

uint32_t XKeyboard::keysym(const char *name)
{
    return uint32_t(XStringToKeysym(name));
}

// For example, U+00E9 stays 0xE9, while U+20AC becomes 0x010020AC.
uint32_t XKeyboard::keysymOf(char32_t character)
{
    if ((character >= 0x20 && character <= 0x7e) || (character >= 0xa0 && character <= 0xff))
        return uint32_t(character);
    return 0x01000000u | uint32_t(character);
}

bool XKeyboard::tap(uint32_t keysym, bool shift)
{
    if (!m_error.empty() || !keysym)
        return false;
    KeyCode code = d->find(keysym, d->lockedMods() | (shift ? ShiftMask : 0));
    if (!code)
        code = d->remap(keysym);
    // Both keys are settled before the first event, so a failure never leaves Shift down.
    const KeyCode shiftKey = shift ? d->modifierKey(XK_Shift_L) : 0;
    if (!code || (shift && !shiftKey))
        return false;
    if (shift)
        d->key(shiftKey, true);
    d->key(code, true);
    d->key(code, false);
    if (shift)
        d->key(shiftKey, false);
    XFlush(d->dpy);
    return true;
}

bool XKeyboard::type(char32_t character)
{
    if (!m_error.empty())
        return false;
    const KeySym sym = keysymOf(character);
    const unsigned locked = d->lockedMods();
    // Shift is used only when the plain level lacks the character and the shifted one has it. If
    // neither does, shift is false and tap takes a spare keycode.
    return tap(uint32_t(sym), !d->find(sym, locked) && d->find(sym, locked | ShiftMask));
}

bool XKeyboard::press(uint32_t keysym)
{
    if (!m_error.empty())
        return false;
    const KeyCode code = d->modifierKey(keysym);
    if (!code)
        return false;
    d->key(code, true);
    XFlush(d->dpy);
    return true;
}

bool XKeyboard::release(uint32_t keysym)
{
    if (!m_error.empty())
        return false;
    const KeyCode code = d->modifierKey(keysym);
    if (!code)
        return false;
    d->key(code, false);
    XFlush(d->dpy);
    return true;
}

bool XKeyboard::numLock()
{
    if (!m_error.empty())
        return false;
    // The modifier bit that carries Num Lock depends on the keymap, so it is asked for.
    return d->lockedMods() & XkbKeysymToModifiers(d->dpy, XK_Num_Lock);
}

bool XKeyboard::setNumLock(bool on)
{
    if (!m_error.empty())
        return false;
    // The key toggles, so it is tapped only when the state differs; the state is then read back to
    // tell whether the change took.
    if (numLock() != on) {
        const KeyCode code = d->modifierKey(XK_Num_Lock);
        if (!code)
            return false;
        d->key(code, true);
        d->key(code, false);
        XSync(d->dpy, False);
    }
    return numLock() == on;
}

void XKeyboard::sync()
{
    if (d->dpy)
        XSync(d->dpy, False);
}
