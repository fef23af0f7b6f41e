// Xlib only: no Qt header may be included in this file.
#include "macros/X11Journal.h"

#include "macros/VirtualKeys.h"

#include <X11/Xatom.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

uint32_t monotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint32_t(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}

} // namespace

struct X11Journal::Private
{
    Display *control = nullptr;
    Display *data = nullptr;
    bool triedOpen = false;
    bool hasRecord = false;
    bool hasTest = false;
    int minKeycode = 8;
    int maxKeycode = 255;
    int buttons = 3;
    uint32_t clockOffset = 0;   // server time - local monotonic time
    XRecordContext context = 0;
    Sink sink;
    bool processing = false;
    bool stopPending = false;
    bool controlKey[256] = {};
    bool controlDown[256] = {};
    uint32_t keysyms[256] = {};
    // What inject() holds down, to be released when the playback ends however it ends.
    bool playedKeyDown[256] = {};
    bool playedButtonDown[256] = {};
    bool anyPlayed = false;
    // Key events inject() sent that the RECORD stream has yet to report, by keycode and release or
    // press: they come back later on the data connection, and counting tells them from the user's.
    int unreportedPlayed[256][2] = {};

    void readServerClock();
    void closeData();
    void record(XRecordInterceptData *data);
    bool anyControlDown() const
    {
        for (int i = 0; i < 256; ++i) {
            if (controlDown[i])
                return true;
        }
        return false;
    }
    unsigned keycodeFor(const EventMsg &event) const;
};

X11Journal::X11Journal()
    : d(std::make_unique<Private>())
{
}

X11Journal::~X11Journal()
{
    stopRecording();
    d->closeData();
    releasePlayed();
    if (d->control)
        XCloseDisplay(d->control);
}

bool X11Journal::open()
{
    if (d->triedOpen)
        return d->control != nullptr;
    d->triedOpen = true;
    d->control = XOpenDisplay(nullptr);
    if (!d->control)
        return false;
    int major = 0, minor = 0, event = 0, error = 0;
    d->hasRecord = XRecordQueryVersion(d->control, &major, &minor);
    d->hasTest = XTestQueryExtension(d->control, &event, &error, &major, &minor);
    XDisplayKeycodes(d->control, &d->minKeycode, &d->maxKeycode);
    unsigned char map[256];
    d->buttons = XGetPointerMapping(d->control, map, 256);
    d->readServerClock();
    return true;
}

void X11Journal::Private::readServerClock()
{
    // The server stamps a property change with its time: one round trip gives the offset between
    // its clock and ours.
    const Window window = XCreateSimpleWindow(control, DefaultRootWindow(control), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(control, window, PropertyChangeMask);
    const Atom atom = XInternAtom(control, "VELTRANO_CLOCK", False);
    unsigned char nothing = 0;
    XChangeProperty(control, window, atom, XA_STRING, 8, PropModeAppend, &nothing, 0);
    XEvent event;
    XWindowEvent(control, window, PropertyChangeMask, &event);
    clockOffset = uint32_t(event.xproperty.time) - monotonicMilliseconds();
    XDestroyWindow(control, window);
    XFlush(control);
}

bool X11Journal::canRecord()
{
    return open() && d->hasRecord;
}

bool X11Journal::canPlay()
{
    return open() && d->hasTest;
}

uint32_t X11Journal::serverTime()
{
    open();
    return monotonicMilliseconds() + d->clockOffset;
}

bool X11Journal::recording() const
{
    return d->context != 0;
}

namespace {

void onRecorded(XPointer closure, XRecordInterceptData *data)
{
    reinterpret_cast<X11Journal::Private *>(closure)->record(data);
}

} // namespace

void X11Journal::Private::record(XRecordInterceptData *intercepted)
{
    if (intercepted->category == XRecordFromServer && !stopPending && intercepted->data_len * 4 >= sizeof(xEvent)) {
        const auto *event = reinterpret_cast<const xEvent *>(intercepted->data);
        const int type = event->u.u.type & 0x7f;
        const unsigned detail = event->u.u.detail;
        EventMsg message;
        message.time = event->u.keyButtonPointer.time ? uint32_t(event->u.keyButtonPointer.time)
                                                      : uint32_t(intercepted->server_time);
        const uint32_t x = uint16_t(event->u.keyButtonPointer.rootX);
        const uint32_t y = uint16_t(event->u.keyButtonPointer.rootY);
        bool wanted = true;
        bool played = false;
        switch (type) {
        case KeyPress:
        case KeyRelease: {
            const bool press = type == KeyPress;
            int &unreported = unreportedPlayed[detail & 0xFF][press];
            // A key that a playback holds repeats by itself; its repeats are played too.
            played = unreported > 0 || playedKeyDown[detail & 0xFF];
            if (unreported > 0)
                --unreported;
            const uint32_t keysym = keysyms[detail & 0xFF];
            if (controlKey[detail & 0xFF])
                controlDown[detail & 0xFF] = press;
            message.message = press ? InputMessage::KeyDown : InputMessage::KeyUp;
            message.paramL = virtualKeyFromKeysym(keysym, anyControlDown()) | ((detail & 0xFF) << 8);
            message.paramH = keysym;
            break;
        }
        case ButtonPress:
        case ButtonRelease: {
            const bool press = type == ButtonPress;
            switch (detail) {
            case 1:
                message.message = press ? InputMessage::LButtonDown : InputMessage::LButtonUp;
                break;
            case 2:
                message.message = press ? InputMessage::MButtonDown : InputMessage::MButtonUp;
                break;
            case 3:
                message.message = press ? InputMessage::RButtonDown : InputMessage::RButtonUp;
                break;
            default:
                message.message = press ? InputMessage::XButtonDown : InputMessage::XButtonUp;
                break;
            }
            message.paramL = x;
            message.paramH = y | (uint32_t(detail) << 16);
            break;
        }
        case MotionNotify:
            message.message = InputMessage::MouseMove;
            message.paramL = x;
            message.paramH = y;
            break;
        default:
            wanted = false;
            break;
        }
        if (wanted && sink)
            sink(message, played);
    }
    XRecordFreeData(intercepted);
}

int X11Journal::startRecording(Sink sink)
{
    if (!canRecord() || d->context)
        return -1;
    d->data = XOpenDisplay(DisplayString(d->control));
    if (!d->data)
        return -1;
    XRecordRange *range = XRecordAllocRange();
    if (!range) {
        d->closeData();
        return -1;
    }
    range->device_events.first = KeyPress;
    range->device_events.last = MotionNotify;
    XRecordClientSpec clients = XRecordAllClients;
    d->context = XRecordCreateContext(d->control, XRecordFromServerTime, &clients, 1, &range, 1);
    XFree(range);
    if (!d->context) {
        d->closeData();
        return -1;
    }
    XSync(d->control, False);

    // The keys' names and the Control keys already held when the recording starts.
    const int minKeycode = d->minKeycode, maxKeycode = d->maxKeycode;
    char held[32] = {};
    XQueryKeymap(d->control, held);
    for (int code = 0; code < 256; ++code) {
        const uint32_t keysym = code >= minKeycode && code <= maxKeycode
                                    ? uint32_t(XkbKeycodeToKeysym(d->control, KeyCode(code), 0, 0)) : 0;
        d->keysyms[code] = keysym;
        d->controlKey[code] = keysym == XK_Control_L || keysym == XK_Control_R;
        d->controlDown[code] = d->controlKey[code] && (held[code / 8] & (1 << (code % 8)));
    }

    std::memset(d->unreportedPlayed, 0, sizeof d->unreportedPlayed);
    d->sink = std::move(sink);
    d->stopPending = false;
    if (!XRecordEnableContextAsync(d->data, d->context, onRecorded, reinterpret_cast<XPointer>(d.get()))) {
        XRecordFreeContext(d->control, d->context);
        d->context = 0;
        d->closeData();
        return -1;
    }
    XFlush(d->data);
    return ConnectionNumber(d->data);
}

void X11Journal::processRecorded()
{
    if (!d->data || d->processing)
        return;
    d->processing = true;
    XRecordProcessReplies(d->data);
    d->processing = false;
    if (d->stopPending) {
        d->stopPending = false;
        d->closeData();
    }
}

void X11Journal::stopRecording()
{
    if (!d->context)
        return;
    XRecordDisableContext(d->control, d->context);
    XRecordFreeContext(d->control, d->context);
    XFlush(d->control);
    d->context = 0;
    d->sink = nullptr;
    // Closing the data connection while its replies are being handed out would pull the buffer
    // from under Xlib; then it closes when they are done.
    if (d->processing)
        d->stopPending = true;
    else
        d->closeData();
}

void X11Journal::Private::closeData()
{
    if (data) {
        XCloseDisplay(data);
        data = nullptr;
    }
}

unsigned X11Journal::Private::keycodeFor(const EventMsg &event) const
{
    // The recorded keycode, while it still names the recorded key; else the keysym's key on this
    // keyboard; else the virtual key's.
    const unsigned recorded = (event.paramL >> 8) & 0xFF;
    const uint32_t keysym = event.paramH;
    // A key this server does not have would be a protocol error, which ends the program.
    if (int(recorded) >= minKeycode && int(recorded) <= maxKeycode && (keysym == 0 || XkbKeycodeToKeysym(control, KeyCode(recorded), 0, 0) == keysym))
        return recorded;
    if (keysym) {
        if (const KeyCode code = XKeysymToKeycode(control, keysym))
            return code;
    }
    const uint32_t fromVirtual = keysymFromVirtualKey(uint8_t(event.paramL & 0xFF));
    return fromVirtual ? XKeysymToKeycode(control, fromVirtual) : 0;
}

void X11Journal::inject(const EventMsg &event)
{
    if (!canPlay())
        return;
    Display *dpy = d->control;
    const int x = int(event.paramL & 0xFFFF);
    const int y = int(event.paramH & 0xFFFF);
    switch (event.message) {
    case InputMessage::KeyDown:
    case InputMessage::SysKeyDown:
    case InputMessage::KeyUp:
    case InputMessage::SysKeyUp:
        if (const unsigned code = d->keycodeFor(event)) {
            const bool press = event.message == InputMessage::KeyDown || event.message == InputMessage::SysKeyDown;
            XTestFakeKeyEvent(dpy, code, press ? True : False, CurrentTime);
            d->playedKeyDown[code & 0xFF] = press;
            d->anyPlayed = d->anyPlayed || press;
            if (d->context)
                ++d->unreportedPlayed[code & 0xFF][press];
        }
        break;
    case InputMessage::MouseMove:
        XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
        break;
    case InputMessage::LButtonDown:
    case InputMessage::LButtonUp:
    case InputMessage::MButtonDown:
    case InputMessage::MButtonUp:
    case InputMessage::RButtonDown:
    case InputMessage::RButtonUp:
    case InputMessage::XButtonDown:
    case InputMessage::XButtonUp: {
        unsigned button = event.paramH >> 16;
        if (button == 0) {
            button = event.message <= InputMessage::LButtonUp ? 1
                     : event.message <= InputMessage::RButtonUp ? 3 : event.message <= InputMessage::MButtonUp ? 2 : 4;
        }
        const bool press = event.message == InputMessage::LButtonDown || event.message == InputMessage::MButtonDown
                           || event.message == InputMessage::RButtonDown || event.message == InputMessage::XButtonDown;
        if (int(button) > d->buttons)
            break;
        // The button goes down where it went down in the recording.
        XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(dpy, button, press ? True : False, CurrentTime);
        d->playedButtonDown[button & 0xFF] = press;
        d->anyPlayed = d->anyPlayed || press;
        break;
    }
    default:
        break;
    }
    XFlush(dpy);
}

void X11Journal::releasePlayed()
{
    if (!d->control || !d->anyPlayed)
        return;
    d->anyPlayed = false;
    // Only what is still down: the macro may have released it itself, or the user may have.
    for (const unsigned code : keysDown()) {
        if (d->playedKeyDown[code])
            XTestFakeKeyEvent(d->control, code, False, CurrentTime);
    }
    const std::vector<unsigned> buttons = buttonsDown();
    for (int button = 1; button <= d->buttons && button < 256; ++button) {
        // The server reports the state of buttons 1 to 5 only.
        const bool down = button > 5 || std::find(buttons.cbegin(), buttons.cend(), unsigned(button)) != buttons.cend();
        if (d->playedButtonDown[button] && down)
            XTestFakeButtonEvent(d->control, unsigned(button), False, CurrentTime);
    }
    std::memset(d->playedKeyDown, 0, sizeof d->playedKeyDown);
    std::memset(d->playedButtonDown, 0, sizeof d->playedButtonDown);
    // Done before the caller goes on, which may look at the keyboard or record it next.
    XSync(d->control, False);
}

std::vector<unsigned> X11Journal::keysDown()
{
    std::vector<unsigned> codes;
    if (!open())
        return codes;
    char keymap[32] = {};
    XQueryKeymap(d->control, keymap);
    for (unsigned code = 0; code < 256; ++code) {
        if (keymap[code / 8] & (1 << (code % 8)))
            codes.push_back(code);
    }
    return codes;
}

std::vector<unsigned> X11Journal::buttonsDown()
{
    std::vector<unsigned> buttons;
    if (!open())
        return buttons;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(d->control, DefaultRootWindow(d->control), &root, &child, &rootX, &rootY, &x, &y, &mask);
    for (unsigned button = 1; button <= 5; ++button) {
        if (mask & (Button1Mask << (button - 1)))
            buttons.push_back(button);
    }
    return buttons;
}

void X11Journal::fakeKey(uint32_t keysym, bool press)
{
    if (!canPlay())
        return;
    if (const KeyCode code = XKeysymToKeycode(d->control, keysym))
        XTestFakeKeyEvent(d->control, code, press ? True : False, CurrentTime);
    XFlush(d->control);
}

void X11Journal::fakeMotion(int x, int y)
{
    if (!canPlay())
        return;
    XTestFakeMotionEvent(d->control, -1, x, y, CurrentTime);
    XFlush(d->control);
}

void X11Journal::fakeButton(unsigned button, bool press)
{
    if (!canPlay() || int(button) > d->buttons)
        return;
    XTestFakeButtonEvent(d->control, button, press ? True : False, CurrentTime);
    XFlush(d->control);
}
