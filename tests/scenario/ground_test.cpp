#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "scenario.h"
#include "support/cases.h"
#include "support/walk.h"

namespace {

TEST(Falling, FromTheStartLandsOnTheScreensBottomInTheStepItsFallReachesIt)
{
    const long landing = OpeningLandingStep();
    Played p(route::OnFloor() + "1\n");
    for (long f = 1; f < landing; ++f) {
        EXPECT_FALSE(p.Hero(f).OnGround) << "frame " << f;
        EXPECT_LT(p.Hero(f).Y, 193.0f) << "frame " << f;
    }
    const TChara& landed = p.Hero(landing);
    EXPECT_EQ(landed.X, 50.0f);
    EXPECT_EQ(landed.Y, 193.0f);
    EXPECT_EQ(landed.VY, 0.0f);
    EXPECT_TRUE(landed.OnGround);
    EXPECT_EQ(landed.HitBottom, 223);
}

TEST(Walking, FirstStepNudgesOnePixelThenWalksAtTheWalkSpeed)
{
    const long landed = route::Landed();
    Played p(route::OnFloor() + "12 right\n");
    // Today 50, 50, 50, 51, 51, 51, 51, 51, 52.5, 54, 55.5, 57.
    for (int step = 1; step <= 12; ++step) {
        const TChara& hero = p.Hero(landed + step);
        EXPECT_EQ(hero.X, WalkedX(step, 50)) << "step " << step;
        EXPECT_EQ(hero.Walking, step > chara_tuning::FirstStepPresses) << "step " << step;
    }
}

TEST(Walking, RightStopsAgainstTheFirstBlockInEveryStepThatPushes)
{
    const long landed = route::Landed();
    Played p(route::OnFloor() + "60 right\n");
    // Walking reaches X = 72 with the body's right edge on the block's Left (today exactly, 22
    // steps from the landing): touching is no hit. Every step from then on pushes.
    const int presses = PressesUpTo(50, 72);
    for (long f = landed + 1; f <= landed + presses; ++f) EXPECT_FALSE(p.Hero(f).HitWall) << "frame " << f;
    EXPECT_EQ(p.Hero(landed + presses).X, WalkedX(presses, 50));
    for (long f = landed + presses + 1; f <= p.Count(); ++f) {
        EXPECT_EQ(p.Hero(f).X, 72.0f) << "frame " << f;
        EXPECT_TRUE(p.Hero(f).HitWall) << "frame " << f;
        EXPECT_EQ(p.Hero(f).Y, 193.0f) << "frame " << f;
    }
}

// The body's edges stop at the screen's sides (0 and 256) without counting as a wall.
struct EdgeCase {
    const char* Name;
    std::string (*Script)();
    float EdgeX;
};

class ScreenSide : public testing::TestWithParam<EdgeCase> {};

TEST_P(ScreenSide, HoldsTheFrameAtTheEdge)
{
    const EdgeCase& c = GetParam();
    Played p(c.Script());
    const float edge = c.EdgeX;
    const long reached = p.FirstFrame([edge](const TChara& h) { return h.X == edge; });
    ASSERT_NE(reached, 0) << "never reached X = " << edge;
    ASSERT_LT(reached + 10, p.Count()) << "the script should keep pushing for a while";
    for (long f = 1; f <= p.Count(); ++f) {
        const TChara& hero = p.Hero(f);
        EXPECT_GE(hero.X, -8.0f) << "frame " << f;
        EXPECT_LE(hero.X, 232.0f) << "frame " << f;
        if (f >= reached) {
            EXPECT_EQ(hero.X, edge) << "frame " << f;
            EXPECT_FALSE(hero.HitWall) << "frame " << f;
        }
    }
}

// From the ladder's top rightwards to the screen's right edge, then on pushing: a jump off the
// ledge's end over to the step at the right edge (from the floor below, a weaker jump would not
// clear the step), and over whatever stands in the way (a wall met on the ground is jumped); each
// jump held to its top.
std::string ToTheRightEdge()
{
    const auto atEdge = [](const TChara& h) { return h.X >= 232; };
    Steer steer(route::OnLadderTop() + "3\n");
    // The ledge's end: the right edge of the blocks at the row under his feet.
    std::int32_t end = 0;
    for (const TBlockLayout& block : StageBlocks)
        if (block.Top == steer.Hero().HitBottom + 1) end = std::max(end, block.Right);
    steer.Until("right", [end](const TChara& h) { return !h.OnGround || h.HitWall || h.HitLeft + 2 * h.VX >= end; },
                "reach the ledge's end");
    if (steer.Hero().OnGround) steer.Until("right x", [](const TChara& h) { return h.VY >= 0; }, "jump");
    for (int walls = 0; walls < 4 && !atEdge(steer.Hero()); ++walls) {
        steer.Until("right", [&](const TChara& h) { return atEdge(h) || (h.HitWall && h.OnGround); }, "reach the edge or a wall");
        if (!atEdge(steer.Hero())) steer.Until("right x", [](const TChara& h) { return h.VY >= 0; }, "jump");
    }
    steer.For("right", 20);
    return route::Kept("ToTheRightEdge", steer);
}

INSTANTIATE_TEST_SUITE_P(
    Stage, ScreenSide,
    testing::Values(EdgeCase{"Left", [] { return route::OnFloor() + "80 left\n"; }, -8},
                    EdgeCase{"Right", ToTheRightEdge, 232}), CaseName());

}  // namespace
