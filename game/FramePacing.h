#pragma once

// What the idle handler does with the time since the last presented frame.
enum class TPace {
    RunFrame,  // a frame is due
    Yield,     // less than about a millisecond to go: give up the time slice only
    Sleep,     // sleep a millisecond
};

// The frame period is the decimal 0.01666666667 s, not exactly 1/60; both bounds are extended
// precision values.
constexpr long double FramePeriod = 0.01666666667L;
constexpr long double YieldFrom = 0.0156L;

constexpr TPace DecidePace(long double elapsed)
{
    if (elapsed >= FramePeriod) return TPace::RunFrame;
    if (elapsed > YieldFrom) return TPace::Yield;
    return TPace::Sleep;
}
