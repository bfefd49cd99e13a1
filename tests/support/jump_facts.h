#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "chara/CharaUnit.h"
#include "support/cases.h"
#include "support/rise.h"

// A jump from the screen's bottom (the frame's top at 193): the button down for HeldSteps steps,
// the press step included. The same facts hold for the hero driven call by call and for the game
// played from a script, so one table serves both; the arc they follow is the tuning's
// (support/rise.h).
struct JumpFact {
    const char* Name;
    int HeldSteps;
};

inline constexpr JumpFact JumpFacts[] = {
    {"Held", 60},
    // Let go at once, the rise is cut to the release rise from the second step on.
    {"LetGoAfterThePress", 1},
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
    const JumpArc arc = ArcOf(fact.HeldSteps, 193, 193);
    ASSERT_LT(arc.LandingStep, JumpSteps) << "a jump that lands within the steps taken";
    for (int n = 1; n <= arc.RisingSteps; ++n) EXPECT_LT(step(n).Y, step(n - 1).Y) << "step " << n;
    EXPECT_EQ(step(arc.RisingSteps).Y, arc.TopY);
    EXPECT_EQ(step(arc.RisingSteps).VY, arc.TopVY);
    for (int n = arc.RisingSteps + 1; n < arc.LandingStep; ++n) {
        if (n == arc.LevelStep) {
            EXPECT_EQ(step(n).Y, step(n - 1).Y) << "step " << n << ", at the top with no speed";
        } else {
            EXPECT_GT(step(n).Y, step(n - 1).Y) << "step " << n;
        }
        EXPECT_FALSE(step(n).OnGround) << "step " << n;
    }
    EXPECT_TRUE(step(arc.LandingStep).OnGround);
    EXPECT_EQ(step(arc.LandingStep).Y, 193.0f);
    EXPECT_EQ(step(arc.LandingStep).VY, 0.0f);
}
