#include "platform/backends/web/frame_clock.h"

#include <vector>

#include <gtest/gtest.h>

#include "game/FramePacing.h"

namespace {

using platform::web::FrameClock;

// The game's rule, run once per animation frame as the page runs it (the clock stands still within
// a frame, so a frame runs at most once); returns how many game frames ran.
int FramesRun(const std::vector<double>& intervals, double start = 1234.5)
{
    FrameClock clock;
    long double lastTime = 0;
    double time = start;
    int frames = 0;
    for (const double interval : intervals) {
        clock.AnimationFrame(time);
        const long double now = static_cast<long double>(clock.Count()) / FrameClock::Frequency;
        if (DecidePace(now - lastTime) == TPace::RunFrame) {
            ++frames;
            lastTime = now;
        }
        time += interval;
    }
    return frames;
}

std::vector<double> Repeated(std::vector<double> pattern, int count)
{
    std::vector<double> intervals;
    while (static_cast<int>(intervals.size()) < count) intervals.insert(intervals.end(), pattern.begin(), pattern.end());
    intervals.resize(count);
    return intervals;
}

struct PacingCase {
    const char* Display;
    std::vector<double> Intervals;
    int Frames;
};

TEST(FrameClock, OneGameFramePerSixtiethOfTheAnimationFrames)
{
    const PacingCase cases[] = {
        // Headless Chromium: 16.5 to 16.8 ms apart, never two in one tick.
        {"60 Hz, jittered", Repeated({16.5, 16.8, 16.6, 16.75, 16.55, 16.8}, 600), 600},
        {"60 Hz, exact", Repeated({1000.0 / 60}, 3600), 3600},
        {"59.94 Hz", Repeated({1000.0 / 59.94}, 3600), 3600},
        {"120 Hz", Repeated({8.2, 8.45, 8.3, 8.4}, 600), 300},
        {"50 Hz", Repeated({20.0}, 500), 500},
        // A late frame (the tab busy for a moment) still runs one game frame.
        {"60 Hz with a late frame", {16.7, 16.6, 40.0, 16.6, 16.7, 16.7}, 6},
    };
    for (const PacingCase& c : cases) EXPECT_EQ(FramesRun(c.Intervals), c.Frames) << c.Display;
}

TEST(FrameClock, StandsStillWithinAFrameAndMovesInWholeTicks)
{
    FrameClock clock;
    clock.AnimationFrame(1000.0);
    const std::int64_t first = clock.Count();
    EXPECT_EQ(first, 1'000'000);
    clock.AnimationFrame(1016.4);
    EXPECT_EQ(clock.Count(), first + FrameClock::TickCounts);
    clock.AnimationFrame(1016.4);
    EXPECT_EQ(clock.Count(), first + FrameClock::TickCounts);
    clock.AnimationFrame(1050.1);
    EXPECT_EQ(clock.Count(), first + 3 * FrameClock::TickCounts);
    // A tick is just over the rule's period, so one tick is always a frame due.
    EXPECT_GE(static_cast<long double>(FrameClock::TickCounts) / FrameClock::Frequency, FramePeriod);
}

}  // namespace
