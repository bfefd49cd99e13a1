#pragma once

#include "chara/CharaTuning.h"

// The hero's walk in the open by his tuning (chara/CharaTuning.h), each step's sum formed in
// double and rounded to float as the game stores it. Tests of the walk's mechanism take their
// positions from here, so a retuned walk moves them with it. sign is +1 right, -1 left.

// The frame's X after `steps` steps of walking already under way from fromX.
inline float Walked(int steps, float fromX, int sign = 1)
{
    float x = fromX;
    for (int step = 0; step < steps; ++step) x = static_cast<float>(double(x) + double(sign * chara_tuning::WalkSpeed));
    return x;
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
