#include <gtest/gtest.h>

#include "scenario.h"
#include "support/cases.h"
#include "support/jump_facts.h"

namespace {

class JumpFromTheFloor : public testing::TestWithParam<JumpFact> {};

// The same jumps played from a script through the control: the button held in the script's lines.
TEST_P(JumpFromTheFloor, HoldsTheHerosJumpFacts)
{
    const JumpFact& fact = GetParam();
    std::string script = route::OnFloor() + std::to_string(fact.HeldSteps) + " x\n";
    if (fact.HeldSteps < JumpSteps) script += std::to_string(JumpSteps - fact.HeldSteps) + "\n";
    Played p(script);
    const long standing = FrameCount(route::OnFloor());
    ExpectJumpFacts(fact, [&](int n) -> const TChara& { return p.Hero(standing + n); });
}

INSTANTIATE_TEST_SUITE_P(Floor, JumpFromTheFloor, testing::ValuesIn(JumpFacts), CaseName());

TEST(Jump, LettingGoCutsTheRiseToTwoPixelsPerStep)
{
    const long press = route::Landed() + 1;
    Played p(route::OnFloor() + "1 x\n5\n");
    EXPECT_FLOAT_EQ(p.Hero(press).VY, RiseAfter(1, 0).VY);
    EXPECT_FLOAT_EQ(p.Hero(press + 1).VY, AfterTheCut());
}

TEST(Jump, OverTheFirstBlocksSidePassesOnlyOnceTheFrameTopIsAt161)
{
    // The press is in the frame after the wall stopped him, with right held against the block.
    Played p(route::OnFirstBlock());
    const long wall = FrameCount(route::AgainstFirstBlock());
    const long press = wall + 1;
    // Held to its top, onto the block's top at 161.
    const long landing = wall + ArcOf(JumpSteps, 193, 161).LandingStep;
    ASSERT_EQ(p.Count(), landing) << "the route ends in the landing's frame";
    long passed = 0;
    for (long f = press; f <= landing; ++f) {
        const TChara& before = p.Hero(f - 1);
        const TChara& hero = p.Hero(f);
        if (before.Y > 161.0f) {
            EXPECT_EQ(hero.X, 72.0f) << "frame " << f;
            EXPECT_TRUE(hero.HitWall) << "frame " << f;
        } else {
            EXPECT_GT(hero.X, 72.0f) << "frame " << f;
            EXPECT_FALSE(hero.HitWall) << "frame " << f;
            if (passed == 0) passed = f;
        }
    }
    ASSERT_NE(passed, 0);
    EXPECT_GT(passed, press) << "the wall should hold the first steps of the rise back";
    for (long f = press; f < landing; ++f) EXPECT_FALSE(p.Hero(f).OnGround) << "frame " << f;
    EXPECT_EQ(p.Hero(landing).Y, 161.0f);
    EXPECT_EQ(p.Hero(landing).VY, 0.0f);
    EXPECT_TRUE(p.Hero(landing).OnGround);
}

// A held jump from the first block: the ledge above stops the rise unless the body fits
// between its two solid blocks (X from 103 to 104).
struct CeilingCase {
    const char* Name;
    float X;
    bool Stopped;
    // The keys after a short climb down the ladder's foot, which leaves him at X = 103; nullptr:
    // walked to X from where the jump onto the block landed him.
    const char* FromLadderFoot = nullptr;
};

std::string StandingAt(const CeilingCase& c)
{
    if (c.FromLadderFoot) return route::BelowTheLadder() + "1 up\n1 down\n3\n" + c.FromLadderFoot;
    return route::WalkedTo(route::OnFirstBlock(), c.X);
}

class JumpUnderTheLedge : public testing::TestWithParam<CeilingCase> {};

TEST_P(JumpUnderTheLedge, StopsAt118OrPassesBetweenTheBlocks)
{
    const CeilingCase& c = GetParam();
    const std::string before = StandingAt(c);
    Played p(before + HeldJump());
    const long press = FrameCount(before) + 1;
    ASSERT_EQ(p.Hero(press - 1).X, c.X) << "the case's spot: a walk whose steps pass it cannot stand there";
    ASSERT_EQ(p.Hero(press - 1).Y, 161.0f);
    ASSERT_TRUE(p.Hero(press - 1).OnGround);
    // The stage has no higher floor under the ledge to jump from.
    const float reach = ArcOf(JumpSteps, 161, 161).TopY;
    if (c.Stopped) {
        ASSERT_LT(reach, 118.0f) << "the hero's jump is tuned too low for the ledge: from the first block it tops out at Y = "
                                 << reach << ", and the ledge stops a rise at 118";
    }

    long top = press;
    for (long f = press; f <= p.Count(); ++f)
        if (p.Hero(f).Y < p.Hero(top).Y) top = f;
    if (c.Stopped) {
        EXPECT_EQ(p.Hero(top).Y, 118.0f);
        EXPECT_EQ(p.Hero(top).VY, 0.0f);
        EXPECT_LT(p.Hero(top - 1).VY, 0.0f) << "still rising in the step before";
    } else {
        EXPECT_EQ(p.Hero(top).Y, ArcOf(JumpSteps, 161, 161).TopY) << "the whole rise of a held jump";
    }
    for (long f = press; f <= p.Count(); ++f) EXPECT_EQ(p.Hero(f).X, c.X) << "frame " << f;
    EXPECT_EQ(p.Hero(p.Count()).Y, 161.0f);
    EXPECT_TRUE(p.Hero(p.Count()).OnGround);
}

INSTANTIATE_TEST_SUITE_P(FirstBlock, JumpUnderTheLedge,
                         testing::Values(CeilingCase{"LeftBlockAt73_5", 73.5f, true}, CeilingCase{"LeftBlockAt102", 102, true},
                                         CeilingCase{"GapAt103", 103, false, ""}, CeilingCase{"GapAt103_5", 103.5f, false},
                                         // The first step from there nudges him a pixel.
                                         CeilingCase{"GapAt104", 104, false, "4 right\n"},
                                         CeilingCase{"RightBlockAt105", 105, true}, CeilingCase{"RightBlockAt150", 150, true}),
                         CaseName());

}  // namespace
