#pragma once

#include <SDL.h>

namespace platform::sdl {

// Whether a turn of the message loop pumps SDL's events in full. A full pump reads the window
// system's connection and checks the controllers for hot-plug: about 10 µs, and the game's pacing
// turns the loop some 80 times a frame, nearly always with nothing new. The gate asks the window
// system cheaply whether anything came in and pumps when it did, and in any case once the last
// pump is LongestGapMs old: a quit asked for by a signal, a controller plugged in or out and the
// screen saver's suspension are only seen by a pump. Events already in SDL's queue (pushed, or
// left by an earlier pump) need no pump to be read.
class EventGate {
public:
    static constexpr Uint64 LongestGapMs = 100;

    // The window whose window-system connection is checked.
    explicit EventGate(SDL_Window* window);

    // True on the first call, when input is waiting, and when the last pump is LongestGapMs old;
    // a true answer counts as the pump done at nowMs.
    bool PumpDue(Uint64 nowMs);

private:
    enum class Source {
        X11,        // the X connection can be checked without reading from it
        Internal,   // the dummy and offscreen drivers: nothing comes from outside SDL
        Unchecked,  // any other window system: pump at every turn
    };

    bool InputWaiting() const;

    Source source_ = Source::Unchecked;
    void* display_ = nullptr;  // the X connection (a Display*)
    bool pumped_ = false;
    Uint64 lastPumpMs_ = 0;
};

}  // namespace platform::sdl
