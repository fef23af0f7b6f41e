#pragma once

#include "macros/InputEvent.h"

#include <functional>
#include <memory>
#include <vector>

// The desktop's input journal on X11: the RECORD extension reports every key, button and pointer
// event of the display with the server's time; XTEST injects events. No Qt in here or in the
// implementation: Xlib's macros (Status, Bool, KeyPress) clash with Qt's headers.
//
// Two display connections: commands go on the control connection, recorded data arrives on the
// data connection, whose socket the caller watches and then calls processRecorded().
class X11Journal
{
public:
    X11Journal();
    ~X11Journal();

    // Connects to the display once; false when there is no X server.
    bool open();
    bool canRecord();
    bool canPlay();
    // Now in the server's milliseconds (the clock recorded events carry); the local monotonic
    // clock when there is no server.
    uint32_t serverTime();

    // Starts recording into sink; returns the socket to watch, or -1 when refused. played tells a
    // key event that inject() played from the user's own.
    using Sink = std::function<void(EventMsg &event, bool played)>;
    int startRecording(Sink sink);
    void processRecorded();
    // Safe from within the sink: the data connection is then closed once its replies are done.
    void stopRecording();
    bool recording() const;

    // Plays one event now.
    void inject(const EventMsg &event);
    // Releases every key and button inject() pressed that is still down, so a playback that ends
    // or is stopped between a press and its release leaves nothing held.
    void releasePlayed();
    // The keycodes and pointer buttons (1 to 5) down on the server now.
    std::vector<unsigned> keysDown();
    std::vector<unsigned> buttonsDown();
    // Presses or releases the key of keysym at once (a test's typing).
    void fakeKey(uint32_t keysym, bool press);
    void fakeMotion(int x, int y);
    void fakeButton(unsigned button, bool press);

    struct Private;   // public for Xlib's callback

private:
    std::unique_ptr<Private> d;
};
