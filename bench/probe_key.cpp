// tavrin-probe-key SECONDS: the measured stretch of a probe run, with the player's key presses.
// Notes its start in the probe's log, then presses the X key through the X server's test
// extension (as a keyboard would) about every two seconds from 2.5 s on, holding it 100 ms and
// noting the moment of each press, and notes its end after SECONDS. The 2.5 s before the first
// press show the program at rest, long enough for the hero's idle pictures to come round.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/probe_log.h"

namespace {

constexpr std::int64_t Millisecond = 1'000'000;
constexpr std::int64_t FirstPress = 2500 * Millisecond;
// Not a whole number of frame periods, so that the presses fall at every point of a frame.
constexpr std::int64_t PressEvery = 2003 * Millisecond;
constexpr std::int64_t Hold = 100 * Millisecond;

void SleepUntil(std::int64_t when)
{
    const timespec at{static_cast<time_t>(when / 1'000'000'000), static_cast<long>(when % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const double seconds = argc == 2 ? std::atof(argv[1]) : 0;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: tavrin-probe-key SECONDS\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "tavrin-probe-key: no X server with the XTEST extension at DISPLAY\n");
        return 1;
    }
    const KeyCode x = XKeysymToKeycode(display, XK_x);

    const std::int64_t start = probe::Now();
    const std::int64_t end = start + static_cast<std::int64_t>(seconds * 1e9);
    probe::Append("measure " + std::to_string(start));
    for (std::int64_t press = start + FirstPress; press + Hold < end; press += PressEvery) {
        SleepUntil(press);
        const std::int64_t pressed = probe::Now();
        XTestFakeKeyEvent(display, x, True, CurrentTime);
        XFlush(display);
        probe::Append("press " + std::to_string(pressed));
        SleepUntil(pressed + Hold);
        XTestFakeKeyEvent(display, x, False, CurrentTime);
        XFlush(display);
    }
    SleepUntil(end);
    probe::Append("end " + std::to_string(probe::Now()));
    XCloseDisplay(display);
    return 0;
}
