#pragma once

#include "chara/CharaTuning.h"

// The hero's rise in the open air by his tuning (chara/CharaTuning.h): his speed and height
// `steps` steps after a held jump's press (the press step is step 1, gravity already in it), each
// sum formed in double and rounded to float as the game stores it. Tests of the jump's mechanism
// take their numbers from here, so a retuned jump moves them with it.
struct Rise {
    float VY;
    float Y;
};

inline Rise RiseAfter(int steps, float fromY)
{
    Rise rise{-chara_tuning::JumpSpeed, fromY};
    for (int step = 0; step < steps; ++step) {
        rise.VY = static_cast<float>(double(rise.VY) + chara_tuning::Gravity);
        rise.Y = static_cast<float>(double(rise.Y) + double(rise.VY));
    }
    return rise;
}

// The speed a step after a let-go jump was cut to the release rise.
inline float AfterTheCut() { return static_cast<float>(double(chara_tuning::ReleaseRiseStored) + chara_tuning::Gravity); }
