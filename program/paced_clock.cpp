/*
 * Scales the real counter's advance since the last speed change: at 50 %, 1000 real ticks add 500
 * to the count.
 */
#include "program/paced_clock.h"

namespace program {

std::int64_t PacedClock::Real()
{
    std::int64_t count = 0;
    Relayed().QueryPerformanceCounter(count);
    return count;
}

void PacedClock::SetSpeed(int percent)
{
    if (percent == percent_) return;
    std::int64_t now = 0;
    // Read at the old speed, before the fields change.
    QueryPerformanceCounter(now);
    realFrom_ = Real();
    pacedFrom_ = now;
    percent_ = percent;
}

void PacedClock::QueryPerformanceCounter(std::int64_t& count)
{
    count = pacedFrom_ + (Real() - realFrom_) * percent_ / 100;
}

}  // namespace program
