#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "chara_stage.h"
#include "support/cases.h"
#include "support/jump_facts.h"
#include "support/walk.h"

namespace {

// The hero on the stage, driven step by step the way the control drives it.
class OnStage : public testing::Test {
protected:
    // Built anew for each test, since the framework creates a fresh fixture, so a test may replace
    // the blocks or switch them off.
    TBlocks stage = StageOf();

    // One step holding right (already past the first step).
    void StepRight(TChara& hero)
    {
        hero.WalkRight();
        hero.Move(stage);
    }
};

TEST_F(OnStage, FallsOntoTheScreenBottomInTheMoveItsFallReachesIt)
{
    TChara hero = Hero(50, 150);
    for (int step = 1; step < LandingStepOf(150, 193); ++step) {
        hero.Move(stage);
        ASSERT_FALSE(hero.OnGround) << "step " << step;
        ASSERT_GT(hero.VY, 0.0f);
    }
    hero.Move(stage);
    EXPECT_EQ(hero.Y, 193.0f);
    EXPECT_EQ(hero.VY, 0.0f);
    EXPECT_TRUE(hero.OnGround);
    EXPECT_EQ(hero.HitTop, 202);
    EXPECT_EQ(hero.HitBottom, 223);
    EXPECT_EQ(hero.CenterY, 212);
    hero.Move(stage);
    EXPECT_EQ(hero.Y, 193.0f) << "standing stays put";
    EXPECT_TRUE(hero.OnGround);
}

TEST_F(OnStage, WalkingRightStopsAgainstTheFirstBlock)
{
    TChara hero = Standing(50, 193, stage);
    // The body's right edge reaches the block's side 96 with the frame at 72 (touching is no hit;
    // today's walk gets there exactly in 22 steps).
    const int presses = PressesUpTo(50, 72);
    for (int step = 0; step < presses; ++step) StepRight(hero);
    ASSERT_EQ(hero.X, WalkedX(presses, 50));
    ASSERT_FALSE(hero.HitWall);
    for (int step = 0; step < 5; ++step) {
        StepRight(hero);
        EXPECT_EQ(hero.X, 72.0f);
        EXPECT_TRUE(hero.HitWall) << "every step that pushes against it";
        EXPECT_TRUE(hero.OnGround);
    }
}

class Jump : public OnStage, public testing::WithParamInterface<JumpFact> {};

// The hero driven as the control drives him: the press step jumps, every later step without the
// button lets go.
TEST_P(Jump, FromTheScreenBottom)
{
    const JumpFact& fact = GetParam();
    // steps[n] is the state after n moves, with the standing hero at index 0. Each round copies
    // the last state and changes the copy, which keeps the whole jump for the checks.
    std::vector<TChara> steps{Standing(50, 193, stage)};
    for (int n = 1; n <= JumpSteps; ++n) {
        TChara hero = steps.back();
        if (n == 1) hero.Jump();
        // Called again in every later step of the flight, as letting go is a state of the button
        // and not an event. The test for OnGround keeps it away from a hero that has landed.
        if (n > fact.HeldSteps && !hero.OnGround) hero.JumpRelease();
        hero.Move(stage);
        steps.push_back(hero);
    }
    ExpectJumpFacts(fact, [&](int n) -> const TChara& { return steps.at(static_cast<std::size_t>(n)); });
}

INSTANTIATE_TEST_SUITE_P(Facts, Jump, testing::ValuesIn(JumpFacts), CaseName());

// The wall holds the body while Y > 161 (the block's Top 192 < Y + 31), tested at the Y the step
// starts from; after that the hero passes over and lands on the block.
TEST_F(OnStage, JumpAgainstTheFirstBlockPassesOverOnlyFrom161)
{
    TChara hero = Standing(72, 193, stage);
    hero.StepCount = 8;
    StepRight(hero);
    ASSERT_TRUE(hero.HitWall);
    hero.Jump();
    bool passed = false;
    for (int step = 1; step <= 60 && !(passed && hero.OnGround); ++step) {
        const float startY = hero.Y;
        StepRight(hero);
        if (startY > 161) {
            ASSERT_EQ(hero.X, 72.0f) << "step " << step;
            ASSERT_TRUE(hero.HitWall);
        } else if (!passed) {
            int over = 1;
            while (over <= JumpSteps && RiseAfter(over - 1, 193).Y > 161) ++over;
            EXPECT_EQ(step, over) << "the first step that starts at 161 or higher";
            EXPECT_EQ(hero.X, 72.0f + chara_tuning::WalkSpeed);
            passed = true;
        }
    }
    ASSERT_TRUE(passed);
    EXPECT_TRUE(hero.OnGround);
    EXPECT_EQ(hero.Y, 161.0f);
    EXPECT_GT(hero.X, 72.0f);
    EXPECT_LT(hero.X, 151.0f);
}

struct LedgeCase {
    const char* Name;
    // The body covers X + 8 to X + 24, so at 103 it spans 111 to 127 and at 104 it spans 112 to
    // 128. Half a pixel further either way overlaps a ledge block.
    float X;
    bool Blocked;
};

class UnderTheLedge : public OnStage, public testing::WithParamInterface<LedgeCase> {};

// The frame's top when the body's top meets the ledge's Bottom 127.
constexpr float LedgeY = 118;

// Where a held jump rises past LedgeY from: the first block (the frame's top at 161), or, when the
// hero's jump is tuned too low for that, a block laid on it, as much higher as the jump falls
// short (and a pixel more).
float JumpFloor()
{
    const float shortBy = ArcOf(JumpSteps, 161, 161).TopY - LedgeY;
    return shortBy < 0 ? 161 : 161 - std::floor(shortBy) - 2;
}

// From the first block, a jump under either ledge block hits its Bottom 127 with the body's top;
// only X 103 to 104 fits the body up between the two.
TEST_P(UnderTheLedge, StopsTheRiseOrPassesBetween)
{
    const float floorY = JumpFloor();
    std::vector<TBlockLayout> layouts(StageBlocks.begin(), StageBlocks.end());
    if (floorY < 161) layouts.push_back({96, static_cast<std::int32_t>(floorY) + 31, 159, 191, 0});
    stage = BlocksOf(layouts);
    TChara hero = Standing(GetParam().X, floorY, stage);
    ASSERT_TRUE(hero.OnGround);
    hero.Jump();
    float highest = hero.Y;
    int below = 0;
    while (below < JumpSteps && RiseAfter(below + 1, floorY).Y > LedgeY) ++below;
    ASSERT_LT(below, JumpSteps) << "the jump from Y = " << floorY << " does not reach the ledge";
    for (int step = 1; step <= below; ++step) hero.Move(stage);
    ASSERT_EQ(hero.Y, RiseAfter(below, floorY).Y) << "just below the ledge";
    hero.Move(stage);
    if (GetParam().Blocked) {
        EXPECT_EQ(hero.Y, 118.0f);
        EXPECT_EQ(hero.VY, 0.0f);
        EXPECT_FALSE(hero.OnGround);
    } else {
        EXPECT_LT(hero.Y, 118.0f);
        EXPECT_LT(hero.VY, 0.0f);
    }
    for (int step = below + 2; step <= 80 && !hero.OnGround; ++step) {
        hero.Move(stage);
        highest = std::min(highest, hero.Y);
    }
    if (!GetParam().Blocked) {
        EXPECT_EQ(highest, ArcOf(80, floorY, floorY).TopY) << "up through the ladder block";
    }
    EXPECT_TRUE(hero.OnGround);
    EXPECT_EQ(hero.Y, floorY) << "back where he jumped from";
}

INSTANTIATE_TEST_SUITE_P(Positions, UnderTheLedge,
                         testing::Values(LedgeCase{"LeftBlockAt72_5", 72.5f, true}, LedgeCase{"LeftBlockAt90", 90, true}, LedgeCase{"LeftBlockAt102_5", 102.5f, true},
                                         LedgeCase{"GapAt103", 103, false}, LedgeCase{"GapAt103_5", 103.5f, false}, LedgeCase{"GapAt104", 104, false},
                                         LedgeCase{"RightBlockAt104_5", 104.5f, true}, LedgeCase{"RightBlockAt130", 130, true}, LedgeCase{"RightBlockAt150_5", 150.5f, true}), CaseName());

struct EdgeCase {
    const char* Name;
    float StartX;
    bool Right;
    // The body's left edge stops at column 0, X -8. On the right, 231 + 1.5 = 232.5 is brought
    // back to 232. The screen's side does not count as a wall, so HitWall stays false.
    float LimitX;
};

class ScreenSide : public testing::TestWithParam<EdgeCase> {};

TEST_P(ScreenSide, HoldsTheBodyInsideWithoutAWall)
{
    const TBlocks none = BlocksOf({});
    TChara hero = Standing(GetParam().StartX, 193, none);
    hero.StepCount = 8;
    for (int step = 0; step < 20; ++step) {
        GetParam().Right ? hero.WalkRight() : hero.WalkLeft();
        hero.Move(none);
        EXPECT_FALSE(hero.HitWall);
    }
    EXPECT_EQ(hero.X, GetParam().LimitX);
}

INSTANTIATE_TEST_SUITE_P(Sides, ScreenSide,
                         testing::Values(EdgeCase{"LeftFromInside", 10, false, -8}, EdgeCase{"LeftFromTheEdge", -7.5f, false, -8}, EdgeCase{"RightFromInside", 210, true, 232},
                                         EdgeCase{"RightFromNearTheEdge", 231, true, 232}), CaseName());

struct TopCase {
    const char* Name;
    float VY;
    // From 28, a speed of -5 gives Y 23 and a body top of exactly 32, which is still allowed. At
    // -5.5 the top would be 31.5, so the hero is put at 24 and stopped, one row lower than the
    // highest place it can reach freely.
    float Y;
    float VYAfter;
};

class ScreenTop : public testing::TestWithParam<TopCase> {};

// The body's top is tested against row 32 and placed at 33 (Y 24 for the hero).
TEST_P(ScreenTop, StopsTheRise)
{
    TChara hero = Hero(50, 28);
    hero.GravityOn = false;
    hero.VY = GetParam().VY;
    hero.Move(BlocksOf({}));
    EXPECT_EQ(hero.Y, GetParam().Y);
    EXPECT_EQ(hero.VY, GetParam().VYAfter);
}

INSTANTIATE_TEST_SUITE_P(Rises, ScreenTop,
                         testing::Values(TopCase{"BodyTopReachesRow32", -5, 23, -5}, TopCase{"BodyTopPastRow32", -5.5f, 24, 0}, TopCase{"BodyTopFarPastRow32", -20, 24, 0}), CaseName());

TEST(ScreenTopWithGravity, PlacesTheRisingHeroAt24)
{
    const TBlocks none = BlocksOf({});
    TChara hero = Hero(50, 30);
    hero.VY = -5;
    hero.Move(none);
    EXPECT_EQ(hero.Y, FlightAfter(1, 30, -5).Y);
    hero.Move(none);
    EXPECT_EQ(hero.Y, 24.0f);
    EXPECT_EQ(hero.VY, 0.0f);
}

TEST_F(OnStage, LadderTopHoldsAFallFromAbove)
{
    TChara hero = Hero(103, 40);
    for (int step = 0; step < 30 && !hero.OnGround; ++step) hero.Move(stage);
    EXPECT_TRUE(hero.OnGround);
    EXPECT_EQ(hero.Y, 81.0f);
    EXPECT_EQ(hero.VY, 0.0f);
    hero.Move(stage);
    EXPECT_EQ(hero.Y, 81.0f) << "the ladder's top supports like a floor";
    EXPECT_TRUE(hero.OnGround);
}

TEST_F(OnStage, LadderIsPassedFromTheSide)
{
    TChara hero = Standing(80, 161, stage);
    hero.StepCount = chara_tuning::FirstStepPresses;
    // To X = 140, still on the first block.
    const int steps = static_cast<int>(60 / chara_tuning::WalkSpeed);
    for (int step = 0; step < steps; ++step) {
        StepRight(hero);
        ASSERT_FALSE(hero.HitWall) << "at X " << hero.X;
        ASSERT_EQ(hero.Y, 161.0f);
        ASSERT_TRUE(hero.OnGround);
    }
    EXPECT_EQ(hero.X, Walked(steps, 80));
}

TEST_F(OnStage, WalkingAlongTheLedgeCrossesTheLadderTop)
{
    TChara hero = Standing(80, 81, stage);
    ASSERT_TRUE(hero.OnGround);
    hero.StepCount = chara_tuning::FirstStepPresses;
    // To X = 140, still on the ledge.
    const int steps = static_cast<int>(60 / chara_tuning::WalkSpeed);
    for (int step = 0; step < steps; ++step) {
        StepRight(hero);
        ASSERT_EQ(hero.Y, 81.0f) << "at X " << hero.X;
        ASSERT_TRUE(hero.OnGround);
    }
    EXPECT_EQ(hero.X, Walked(steps, 80));
}

TEST_F(OnStage, ClimbEndsOnASolidBlockNotOnALadder)
{
    TChara hero = Hero(103, 159);
    // A climb is three fields set together: OnLadder, no gravity, and a VY that serves as the
    // climbing speed. With gravity left on, the 0.242 a step would spoil the exact rows below.
    hero.OnLadder = true;
    hero.GravityOn = false;
    hero.VY = 1;
    hero.Move(stage);
    EXPECT_EQ(hero.Y, 160.0f);
    EXPECT_TRUE(hero.OnLadder) << "the ladder block around the body does not end the climb";
    EXPECT_FALSE(hero.OnGround);
    hero.Move(stage);
    EXPECT_EQ(hero.Y, 161.0f);
    EXPECT_FALSE(hero.OnLadder);
    EXPECT_TRUE(hero.OnGround);
    EXPECT_TRUE(hero.GravityOn);
    EXPECT_EQ(hero.VY, 1.0f) << "the speed is only cleared by the next landing";
    hero.Move(stage);
    EXPECT_EQ(hero.Y, 161.0f);
    EXPECT_EQ(hero.VY, 0.0f);
}

TEST_F(OnStage, ClimbingPastTheLadderTopKeepsHolding)
{
    TChara hero = Hero(103, 79);
    hero.OnLadder = true;
    hero.GravityOn = false;
    hero.VY = 1;
    hero.Move(stage);
    // The feet are at 80 + 31 = 111, still above the ladder's top row, so nothing catches the
    // hero. Move alone does not end a climb just because no ladder is beside the body.
    EXPECT_EQ(hero.Y, 80.0f);
    EXPECT_TRUE(hero.OnLadder);
    EXPECT_FALSE(hero.OnGround);
}

struct BottomCase {
    const char* Name;
    float VY;
    bool Ends;
};

class ScreenBottom : public testing::TestWithParam<BottomCase> {};

// Only a climber moving down is stopped by the screen's bottom; one holding still keeps holding.
TEST_P(ScreenBottom, EndsAClimbDownwards)
{
    // The values are Left, Top, Right, Bottom and the kind, where 1 is a ladder and 0 a solid
    // block. This ladder runs down to the screen's bottom, so no solid block can end the climb
    // first.
    const TBlockLayout ladder[] = {{40, 150, 90, 223, 1}};
    TChara hero = Hero(50, 193);
    hero.OnLadder = true;
    hero.GravityOn = false;
    hero.VY = GetParam().VY;
    hero.Move(BlocksOf(ladder));
    EXPECT_EQ(hero.Y, 193.0f);
    EXPECT_EQ(hero.OnLadder, !GetParam().Ends);
    EXPECT_EQ(hero.OnGround, GetParam().Ends);
    EXPECT_EQ(hero.GravityOn, GetParam().Ends);
    // Unlike a solid block, which leaves the climbing speed for the next landing, the screen's
    // bottom clears it in the same move.
    EXPECT_EQ(hero.VY, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ScreenBottom,
                         testing::Values(BottomCase{"Falling", 1, true}, BottomCase{"Still", 0, false}), CaseName());

TEST(ScreenBottom, ClampsARiseFromBelowWithoutLanding)
{
    TChara hero = Hero(50, 200);
    hero.GravityOn = false;
    hero.VY = -1;
    hero.Move(BlocksOf({}));
    // 200 - 1 = 199 is still below the resting height and is brought up to 193. Because the hero
    // is rising, this is no landing and the speed is kept.
    EXPECT_EQ(hero.Y, 193.0f);
    EXPECT_EQ(hero.VY, -1.0f);
    EXPECT_FALSE(hero.OnGround);
}

// As after climbing out at the top: the feet are on the ladder's top row with no speed yet, and the
// first bit of gravity lands them there.
TEST_F(OnStage, FeetOnTheLadderTopRowLandAtOnce)
{
    TChara hero = Hero(103, 81);
    // Gravity raises the speed to 0.242, which makes this a fall; the feet would enter the ladder
    // at 112.242 and are set back to its top.
    hero.Move(stage);
    EXPECT_TRUE(hero.OnGround);
    EXPECT_EQ(hero.Y, 81.0f);
    EXPECT_EQ(hero.VY, 0.0f);
}

// Only a fall lands on a ladder's top: a climber holding still across its top row stays put.
TEST_F(OnStage, LadderTopHoldsOnlyAFall)
{
    TChara hero = Hero(103, 81.5f);
    hero.OnLadder = true;
    hero.GravityOn = false;
    hero.Move(stage);
    EXPECT_EQ(hero.Y, 81.5f);
    EXPECT_TRUE(hero.OnLadder);
    EXPECT_FALSE(hero.OnGround);
}

struct CrossingCase {
    const char* Name;
    float Y;
    bool Lands;
};

class LadderTopCrossing : public OnStage, public testing::WithParamInterface<CrossingCase> {};

// The ladder's top row (112) holds feet that started the step above row 113.
TEST_P(LadderTopCrossing, HoldsOnlyFeetThatStartedAboveItsSecondRow)
{
    TChara hero = Hero(103, GetParam().Y);
    // Gravity brings this to exactly 1, so each case falls by one full row. The feet start at
    // 111.5, 112.5 and 113.5, and only the last is already past the top row.
    hero.VY = 0.758f;
    hero.Move(stage);
    EXPECT_EQ(hero.OnGround, GetParam().Lands);
    if (GetParam().Lands) {
        EXPECT_EQ(hero.Y, 81.0f);
        EXPECT_EQ(hero.VY, 0.0f);
    } else {
        EXPECT_GT(hero.Y, GetParam().Y);
    }
}

INSTANTIATE_TEST_SUITE_P(StartRows, LadderTopCrossing,
                         testing::Values(CrossingCase{"FromAboveTheTopRow", 80.5f, true}, CrossingCase{"FromTheTopRow", 81.5f, true},
                                         CrossingCase{"FromTheSecondRow", 82.5f, false}), CaseName());

// --- Which side of a block: the centres decide, equal ones included ---

struct SideCase {
    const char* Name;
    int Left, Right;  // rows 140 to 200, across the hero's body
    // Pushed left, X is the block's Left - 24, as in 60 - 24 = 36; pushed right, it is Right - 8,
    // as in 70 - 8 = 62.
    float X;
};

class BlockSide : public testing::TestWithParam<SideCase> {};

TEST_P(BlockSide, PushesTheBodyOutOfTheBlock)
{
    const TBlockLayout block[] = {{GetParam().Left, 140, GetParam().Right, 200, 0}};
    TChara hero = Hero(50, 150);  // CenterX 65
    // Without gravity or speed the hero does not move by itself, so any change of X comes from the
    // push.
    hero.GravityOn = false;
    hero.Move(BlocksOf(block));
    EXPECT_EQ(hero.X, GetParam().X);
    EXPECT_TRUE(hero.HitWall);
}

INSTANTIATE_TEST_SUITE_P(Centres, BlockSide,
                         testing::Values(SideCase{"CentreToTheRight", 60, 72, 36},  // centre 66: to the right
                                         SideCase{"CentresEqual", 60, 70, 62},  // centre 65: equal, out to the right side
                                         SideCase{"CentreToTheLeft", 58, 70, 62}), CaseName());

struct RowCase {
    const char* Name;
    int Bottom;  // rows from 140, across the hero's body
    float Y;
    bool OnGround;
};

class BlockRow : public testing::TestWithParam<RowCase> {};

// The hero moves from Y 100 to 110 while its centre is still the one of Y 150 (row 169), so the
// block's centre can equal it.
TEST_P(BlockRow, LandsOnABlockBelowTheCentreElseHitsItsBottom)
{
    const TBlockLayout block[] = {{40, 140, 80, GetParam().Bottom, 0}};
    TChara hero = Hero(50, 150);
    ASSERT_EQ(hero.CenterY, 169);
    // SetY leaves CenterY at 169 until the next Move refreshes it. At 100 the feet are at 131,
    // above the block's Top 140, so the step does not begin inside the block and no side push
    // interferes.
    hero.SetY(100);
    hero.GravityOn = false;
    hero.VY = 10;
    hero.Move(BlocksOf(block));
    // A floor puts the feet on its Top, 140 - 31 = 109. A ceiling puts the body's top at its
    // Bottom, 198 - 9 = 189 or 196 - 9 = 187, even though that moves the hero far down.
    EXPECT_EQ(hero.Y, GetParam().Y);
    EXPECT_EQ(hero.VY, 0.0f);
    EXPECT_EQ(hero.OnGround, GetParam().OnGround);
    EXPECT_FALSE(hero.HitWall);
}

INSTANTIATE_TEST_SUITE_P(Centres, BlockRow,
                         testing::Values(RowCase{"CentreBelow", 200, 109, true},   // centre 170: below, a floor
                                         RowCase{"CentresEqual", 198, 189, false},  // centre 169: equal, a ceiling
                                         RowCase{"CentreAbove", 196, 187, false}), CaseName());

// Two blocks both in the way: the lower slot decides, inactive slots are skipped.
TEST(BlockScan, FirstActiveBlockInSlotOrderWins)
{
    const TBlockLayout toTheRight{70, 150, 100, 170, 0};
    const TBlockLayout toTheLeft{30, 150, 60, 170, 0};
    struct Case {
        TBlockLayout First, Second;
        bool FirstActive;
        float X;
    };
    // The right block pushes to 70 - 24 = 46, the left one to 60 - 8 = 52. The result is one of
    // the two and not a mix, so the scan stops at the first block that hits.
    const Case cases[] = {
        {toTheRight, toTheLeft, true, 46},
        {toTheLeft, toTheRight, true, 52},
        {toTheRight, toTheLeft, false, 52},
    };
    for (const Case& c : cases) {
        const TBlockLayout layouts[] = {c.First, c.Second};
        TBlocks blocks = BlocksOf(layouts);
        blocks[0]->SetActive(c.FirstActive);
        TChara hero = Hero(50, 150);
        hero.GravityOn = false;
        hero.Move(blocks);
        EXPECT_EQ(hero.X, c.X);
        EXPECT_TRUE(hero.HitWall);
    }
}

TEST_F(OnStage, AnInactiveBlockIsNoWallAndNoFloor)
{
    stage[0]->SetActive(false);
    TChara walker = Standing(70, 193, stage);
    walker.StepCount = chara_tuning::FirstStepPresses;
    StepRight(walker);
    EXPECT_EQ(walker.X, Walked(1, 70));
    StepRight(walker);
    EXPECT_EQ(walker.X, Walked(2, 70));
    EXPECT_FALSE(walker.HitWall);

    TChara faller = Hero(100, 150);
    for (int step = 0; step < 30 && !faller.OnGround; ++step) faller.Move(stage);
    EXPECT_EQ(faller.Y, 193.0f) << "through to the screen's bottom";
}

// --- The slide ---

class Sliding : public OnStage {
protected:
    // One step without horizontal input, as the control runs it.
    void Step(TChara& hero)
    {
        // Stand runs in each step even during a slide, as it does with no direction held, and must
        // not stop the slide.
        hero.Stand();
        hero.Move(stage);
    }
};

// Today 47.5 pixels, over in the 20th move.
TEST_F(Sliding, MovesAtTheSlideSpeedAndEndsInItsLastStep)
{
    stage = BlocksOf({});
    TChara hero = Standing(50, 193, stage);
    hero.Slide();
    for (int step = 1; step <= SlideMoves; ++step) {
        Step(hero);
        ASSERT_TRUE(hero.Sliding) << "step " << step;
        ASSERT_EQ(hero.X, Slid(step, 50));
        ASSERT_EQ(hero.SlideTime, chara_tuning::SlideSteps - step);
        ASSERT_EQ(hero.HitTop, 193 + 14) << "the low hit box";
    }
    Step(hero);
    EXPECT_FALSE(hero.Sliding);
    EXPECT_EQ(hero.X, Slid(SlideMoves, 50));
    EXPECT_EQ(hero.VX, 0.0f);
    EXPECT_EQ(hero.SlideTime, 0);
    EXPECT_EQ(hero.InsetTop, 9);
    EXPECT_EQ(hero.HitTop, 193 + 9);
}

TEST_F(Sliding, IsNotEndedByTheScreenSide)
{
    stage = BlocksOf({});
    TChara hero = Standing(200, 193, stage);
    hero.Slide();
    for (int step = 1; step <= SlideMoves; ++step) {
        Step(hero);
        ASSERT_TRUE(hero.Sliding) << "step " << step;
        ASSERT_FALSE(hero.HitWall);
    }
    EXPECT_EQ(hero.X, 232.0f);
    Step(hero);
    EXPECT_FALSE(hero.Sliding);
}

// The low body of a slide fits under a block that stops a walk.
TEST_F(Sliding, PassesUnderALowBlock)
{
    const TBlockLayout low[] = {{100, 150, 140, 205, 0}};  // Bottom between Y + 9 and Y + 17
    stage = BlocksOf(low);
    TChara walker = Standing(70, 193, stage);
    walker.StepCount = chara_tuning::FirstStepPresses;
    for (int step = 0; step < 5; ++step) {
        walker.WalkRight();
        walker.Move(stage);
    }
    EXPECT_EQ(walker.X, 76.0f);
    EXPECT_TRUE(walker.HitWall);

    TChara slider = Standing(70, 193, stage);
    slider.Slide();
    for (int step = 1; step <= SlideMoves; ++step) {
        Step(slider);
        ASSERT_FALSE(slider.HitWall) << "step " << step;
    }
    EXPECT_EQ(slider.X, Slid(SlideMoves, 70));
    EXPECT_EQ(slider.Y, 193.0f);
}

TEST_F(Sliding, IsEndedByAWallInTheStepOfContact)
{
    TChara hero = Standing(60, 193, stage);
    hero.Slide();
    // Up to the block's side at X = 72 (today 4 steps to 70).
    const int free = SlideStepsUpTo(60, 72);
    for (int step = 1; step <= free; ++step) {
        Step(hero);
        ASSERT_TRUE(hero.Sliding);
    }
    EXPECT_EQ(hero.X, Slid(free, 60));
    Step(hero);
    EXPECT_EQ(hero.X, 72.0f);
    EXPECT_TRUE(hero.HitWall);
    EXPECT_FALSE(hero.Sliding);
    EXPECT_EQ(hero.VX, 0.0f);
    EXPECT_EQ(hero.SlideTime, 0);
    EXPECT_EQ(hero.InsetTop, 9);
    EXPECT_EQ(hero.HitOffTop, 9);
}

TEST_F(Sliding, OffAnEdgeStopsButLeavesTheTimerToRunOut)
{
    TChara hero = Standing(80, 161, stage);
    hero.FacingRight = false;
    hero.Slide();
    // The body's right edge (the frame's X + 24) still past the block's Left 96: today 3 steps,
    // to 72.5.
    int onBlock = 0;
    while (Slid(onBlock + 1, 80, -1) > 72) ++onBlock;
    for (int step = 1; step <= onBlock; ++step) {
        Step(hero);
        ASSERT_TRUE(hero.OnGround);
    }
    EXPECT_EQ(hero.X, Slid(onBlock, 80, -1));
    Step(hero);
    EXPECT_EQ(hero.Y, 161.0f) << "no gravity in a step that starts on the ground";
    EXPECT_FALSE(hero.OnGround);
    EXPECT_FALSE(hero.Sliding);
    EXPECT_EQ(hero.VX, 0.0f);
    EXPECT_EQ(hero.InsetTop, 9);
    EXPECT_EQ(hero.HitOffTop, 9);
    EXPECT_EQ(hero.SlideTime, chara_tuning::SlideSteps - onBlock - 1);
    Step(hero);
    EXPECT_EQ(hero.SlideTime, chara_tuning::SlideSteps - onBlock - 2);
    EXPECT_EQ(hero.X, Slid(onBlock + 1, 80, -1)) << "no more slide speed in the air";
    EXPECT_EQ(hero.Y, FlightAfter(1, 161).Y);
}

// --- Timers ---

TEST_F(OnStage, ShootingTimerRunsOutAtThe16thMove)
{
    TChara hero = Standing(50, 193, stage);
    hero.Shoot();
    for (int step = 1; step <= 15; ++step) hero.Move(stage);
    // Shoot sets 16 and each Move takes one off, so 15 moves leave 1. At 0 the countdown stops and
    // does not go negative.
    EXPECT_EQ(hero.ShootTime, 1);
    hero.Move(stage);
    EXPECT_EQ(hero.ShootTime, 0);
    hero.Move(stage);
    EXPECT_EQ(hero.ShootTime, 0);
}

TEST(Move, WorksForEveryKind)
{
    TChara other{};
    other.SetUp(1, 2, 50.5f, 150, true);
    other.ShootTime = 2;
    other.Move(BlocksOf({}));
    EXPECT_EQ(other.ShootTime, 1);
    EXPECT_EQ(other.VY, FlightAfter(1, 150).VY);
    EXPECT_EQ(other.Y, FlightAfter(1, 150).Y);
    EXPECT_EQ(other.HitLeft, 50) << "refreshed from the rounded X";
}

}  // namespace
