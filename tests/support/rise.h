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

// His speed and height `steps` steps after moving at fromVY from fromY (0: a fall from a
// standstill), pulled down by gravity in each step.
inline Rise FlightAfter(int steps, float fromY, float fromVY = 0)
{
    Rise rise{fromVY, fromY};
    for (int step = 0; step < steps; ++step) {
        rise.VY = static_cast<float>(double(rise.VY) + chara_tuning::Gravity);
        rise.Y = static_cast<float>(double(rise.Y) + double(rise.VY));
    }
    return rise;
}

inline Rise RiseAfter(int steps, float fromY) { return FlightAfter(steps, fromY, -chara_tuning::JumpSpeed); }

// The step in which a fall from a standstill at fromY ends on ground at landY.
inline int LandingStepOf(float fromY, float landY)
{
    int step = 1;
    while (FlightAfter(step, fromY).Y < landY) ++step;
    return step;
}

// The hero starts at Y = 150 in the air and falls onto the screen's bottom (Y = 193): the step
// he first stands in, the one before every scenario.
inline int OpeningLandingStep() { return LandingStepOf(150, 193); }

// A jump from fromY in the open air with the button down for heldSteps steps (the press step
// included; after them each step cuts a faster rise to the release rise), landing on ground at
// landY: the last step that ends higher than the one before, the height and speed it ends at, the
// step that ends on the ground, and the step at the top whose speed ends too small to move him,
// so that it ends as high as the one before (0: none; a gravity that divides the jump speed
// makes one).
struct JumpArc {
    int RisingSteps = 0;
    float TopY = 0;
    float TopVY = 0;
    int LandingStep = 0;
    int LevelStep = 0;
};

inline JumpArc ArcOf(int heldSteps, float fromY, float landY)
{
    JumpArc arc{0, fromY, -chara_tuning::JumpSpeed, 0, 0};
    float vy = -chara_tuning::JumpSpeed, y = fromY;
    for (int step = 1; arc.LandingStep == 0; ++step) {
        if (step > heldSteps && double(vy) < chara_tuning::ReleaseRise) vy = chara_tuning::ReleaseRiseStored;
        vy = static_cast<float>(double(vy) + chara_tuning::Gravity);
        const float next = static_cast<float>(double(y) + double(vy));
        if (vy > 0 && next >= landY) arc.LandingStep = step;
        if (next < y) arc = {step, next, vy, 0, 0};
        if (next == y) arc.LevelStep = step;
        y = next;
    }
    return arc;
}

// The speed a step after a let-go jump was cut to the release rise.
inline float AfterTheCut() { return static_cast<float>(double(chara_tuning::ReleaseRiseStored) + chara_tuning::Gravity); }
