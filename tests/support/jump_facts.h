#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "chara/CharaUnit.h"
#include "support/cases.h"
#include "support/rise.h"

// A jump from the screen's bottom (the frame's top at 193): the button down for HeldSteps steps,
// the press step included. The same facts hold for the hero driven call by call and for the game
// played from a script, so one table serves both.
struct JumpFact {
    const char* Name;
    int HeldSteps;
    int RisingSteps;  // steps that end higher than they started
    float TopY;  // after the last of them
    float TopVY;  // each speed is the double sum rounded to float; 0.242 is not a float
    int LandingStep;  // the first that ends on the ground
};

inline constexpr JumpFact JumpFacts[] = {
    {"Held", 60, 20, 143.82f, -0.15999885f, 41},
    // Let go at once, the rise is cut to 2 pixels a step from the second step on.
    {"LetGoAfterThePress", 1, 9, 180.95401f, -0.064000085f, 19},
};

// The steps a jump takes, enough to land again.
inline constexpr int JumpSteps = 60;

// Checks a jump against its facts; step(n) is the hero after the nth step from the press (step(0)
// standing before it).
inline void ExpectJumpFacts(const JumpFact& fact, const std::function<const TChara&(int)>& step)
{
    ASSERT_TRUE(step(0).OnGround);
    ASSERT_EQ(step(0).Y, 193.0f);
    // Up at the jump speed less gravity in the press step, held or not.
    EXPECT_EQ(step(1).Y, RiseAfter(1, 193).Y);
    for (int n = 1; n <= fact.RisingSteps; ++n) EXPECT_LT(step(n).Y, step(n - 1).Y) << "step " << n;
    EXPECT_EQ(step(fact.RisingSteps).Y, fact.TopY);
    EXPECT_EQ(step(fact.RisingSteps).VY, fact.TopVY);
    for (int n = fact.RisingSteps + 1; n < fact.LandingStep; ++n) {
        EXPECT_GT(step(n).Y, step(n - 1).Y) << "step " << n;
        EXPECT_FALSE(step(n).OnGround) << "step " << n;
    }
    EXPECT_TRUE(step(fact.LandingStep).OnGround);
    EXPECT_EQ(step(fact.LandingStep).Y, 193.0f);
    EXPECT_EQ(step(fact.LandingStep).VY, 0.0f);
}
