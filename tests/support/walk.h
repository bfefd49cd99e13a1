#pragma once

#include "chara/CharaTuning.h"

// The hero's walk and slide in the open by his tuning (chara/CharaTuning.h), each step's sum
// formed in double and rounded to float as the game stores it. Tests of their mechanism take
// their positions from here, so a retuned walk or slide moves them with it. sign is +1 right, -1
// left.

// The frame's X after `steps` steps at `speed` from fromX.
inline float Moved(int steps, float fromX, float speed)
{
    float x = fromX;
    for (int step = 0; step < steps; ++step) x = static_cast<float>(double(x) + double(speed));
    return x;
}

// After `steps` steps of walking already under way from fromX.
inline float Walked(int steps, float fromX, int sign = 1) { return Moved(steps, fromX, sign * chara_tuning::WalkSpeed); }

// After `steps` steps of a slide from fromX: it moves him in each of its steps but the last.
inline float Slid(int steps, float fromX, int sign = 1) { return Moved(steps, fromX, sign * chara_tuning::SlideSpeed); }
inline constexpr int SlideMoves = chara_tuning::SlideSteps - 1;

// The steps of a slide from fromX (rightwards) that take him as far as toX at most.
inline int SlideStepsUpTo(float fromX, float toX)
{
    int steps = 0;
    while (Slid(steps + 1, fromX) <= toX) ++steps;
    return steps;
}

// The frame's X after a direction held for `presses` steps from standing at fromX: the first
// step's presses only count, one of them nudges him, then he walks.
inline float WalkedX(int presses, float fromX, int sign = 1)
{
    using namespace chara_tuning;
    if (presses < FirstStepNudgeAt) return fromX;
    const float nudged = static_cast<float>(double(fromX) + sign * FirstStepNudge);
    return presses <= FirstStepPresses ? nudged : Walked(presses - FirstStepPresses, nudged, sign);
}

// The presses from standing at fromX that take him as far right as toX at most.
inline int PressesUpTo(float fromX, float toX)
{
    int presses = 0;
    while (WalkedX(presses + 1, fromX) <= toX) ++presses;
    return presses;
}
