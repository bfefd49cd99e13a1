/*
 * Tells the event loop whether pumping SDL's events is due, from the time since the last pump and
 * from whether input is waiting. The constructor picks the way to check for input by video driver,
 * and PumpDue consults it only inside the gap. PumpDue does not pump: it records the time,
 * counting on the caller to pump when it returns true.
 */
#include "platform/backends/sdl/sdl_event_gate.h"

#include <SDL_syswm.h>

#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <poll.h>
#endif

namespace platform::sdl {

EventGate::EventGate(SDL_Window* window)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        source_ = Source::Internal;
        return;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        source_ = Source::X11;
        display_ = info.info.x11.display;
    }
#else
    static_cast<void>(window);
#endif
}

bool EventGate::PumpDue(Uint64 nowMs)
{
    if (pumped_ && nowMs - lastPumpMs_ < LongestGapMs && !InputWaiting()) return false;
    pumped_ = true;
    lastPumpMs_ = nowMs;
    return true;
}

bool EventGate::InputWaiting() const
{
    switch (source_) {
    case Source::Internal: return false;
    case Source::Unchecked: return true;
    case Source::X11: break;
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    // Xlib's own queue holds events read along with replies; the socket holds the rest.
    ::Display* display = static_cast<::Display*>(display_);
    if (XEventsQueued(display, QueuedAlready) > 0) return true;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    // A zero timeout never blocks; an error (-1) also counts as waiting, so the pump still runs.
    return poll(&connection, 1, 0) != 0;
#else
    return true;
#endif
}

}  // namespace platform::sdl
