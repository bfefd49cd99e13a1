#include "platform/backends/web/frame_clock.h"

#include <cmath>

namespace platform::web {

namespace {

constexpr double TickMilliseconds = 1000.0 / 60.0;
// Ticks are counted from the first animation frame a quarter tick early, so that frames coming
// up to a quarter tick early or late stay in their own tick, at 60 Hz and at 120 Hz alike.
constexpr double TickPhase = 0.25;

}  // namespace

void FrameClock::AnimationFrame(double milliseconds)
{
    // The clock starts at the page's own time, not at 0, so the first idle call finds a frame due.
    if (!first_) first_ = milliseconds;
    const auto ticks = static_cast<std::int64_t>(std::floor((milliseconds - *first_) / TickMilliseconds + TickPhase));
    count_ = std::llround(*first_ * 1000.0) + ticks * TickCounts;
}

}  // namespace platform::web
