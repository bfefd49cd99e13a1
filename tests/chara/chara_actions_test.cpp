/*
 * Calls a TChara's set-up, actions and setters directly and checks the fields they leave, without
 * a form or key input. An action sets speeds, counters and flags; Move then carries the speed into
 * the position and refreshes the hit box, so tests call it only where a frame has to pass. Where
 * an action must be refused, the whole character is compared with a copy taken just before, which
 * catches a change to any compared field. Other tests first give fields values that the action
 * would visibly alter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "chara/CharaTuning.h"
#include "chara_stage.h"
#include "support/cases.h"
#include "support/rise.h"
#include "support/walk.h"

namespace {

// --- Set-up and the hit box ---

struct HitBoxCase {
    const char* Name;
    // The corner of the frame before rounding. The edges lie 10, 9, 21 and 30 from the rounded
    // corner: 50, 150 gives 60, 159, 71, 180, and the centre is half the sum of opposite edges,
    // (60 + 71) / 2 = 65 in whole numbers.
    float X, Y;
    int Left, Top, Right, Bottom, CenterX, CenterY;
};

class SetUpHitBox : public testing::TestWithParam<HitBoxCase> {};

TEST_P(SetUpHitBox, IsTakenFromTheRoundedCorner)
{
    const HitBoxCase& c = GetParam();
    const TChara hero = Hero(c.X, c.Y);
    EXPECT_EQ(hero.HitLeft, c.Left);
    EXPECT_EQ(hero.HitTop, c.Top);
    EXPECT_EQ(hero.HitRight, c.Right);
    EXPECT_EQ(hero.HitBottom, c.Bottom);
    EXPECT_EQ(hero.CenterX, c.CenterX);
    EXPECT_EQ(hero.CenterY, c.CenterY);
}

INSTANTIATE_TEST_SUITE_P(
    Corners, SetUpHitBox,
    testing::Values(HitBoxCase{"Whole", 50, 150, 60, 159, 71, 180, 65, 169},
                    // Halves go to the even neighbour: 50.5 -> 50, 149.5 -> 150, 51.5 -> 52.
                    HitBoxCase{"HalvesDownToEven", 50.5f, 149.5f, 60, 159, 71, 180, 65, 169},
                    HitBoxCase{"HalvesUpToEven", 51.5f, 150.5f, 62, 159, 73, 180, 67, 169},
                    HitBoxCase{"JustPastHalves", 50.51f, 150.49f, 61, 159, 72, 180, 66, 169},
                    // The centre's division truncates toward zero: (-10 + 1) / 2 = -4.
                    HitBoxCase{"NegativeCentreTruncates", -20, 24, -10, 33, 1, 54, -4, 43},
                    HitBoxCase{"AboveTheScreen", -8, -40, 2, -31, 13, -10, 7, -20}), CaseName());

// Where the caller put him, alive, still, in the air, with the hero's body: worked out by hand,
// it walks at 1.5, holds three shots, and its body's sides stop 8 pixels inside its frame.
TEST(SetUp, StartsTheHeroInTheAir)
{
    TChara hero = Hero(50, 150);
    EXPECT_EQ(hero.X, 50.0f);
    EXPECT_EQ(hero.Y, 150.0f);
    EXPECT_EQ(hero.CharaNo, 1);
    EXPECT_EQ(hero.Kind, 0);
    EXPECT_EQ(hero.VX, 0.0f);
    EXPECT_EQ(hero.VY, 0.0f);
    EXPECT_TRUE(hero.Alive);
    EXPECT_TRUE(hero.GravityOn);
    EXPECT_TRUE(hero.FacingRight);
    EXPECT_FALSE(hero.OnGround);

    hero.WalkRight();  // no first step in the air
    EXPECT_EQ(hero.VX, chara_tuning::WalkSpeed);
    // One call more than he may have in the air, so the count of 3 shows the fourth was refused.
    for (int shot = 0; shot < 4; ++shot) hero.Shoot();
    EXPECT_EQ(hero.ShotCount, 3);

    // Against the left side of the screen the frame stops at -8, falling in the step.
    hero.X = -7;
    // A full step from -7 would end at -8.5, so a result of -8 can only come from the stop at the
    // side.
    hero.VX = -1.5f;
    hero.Move(BlocksOf({}));
    EXPECT_EQ(hero.X, -8.0f);
    // Being stopped sideways must not hold up the fall of the same step.
    EXPECT_EQ(hero.Y, FlightAfter(1, 150).Y);
}

TEST(SetUp, BringsAUsedCharacterBackToTheStart)
{
    // The fields below get values a fresh hero does not have, so one that SetUp forgets to reset
    // shows in the comparison at the end.
    TChara used = Hero(10, 10);
    used.VX = 2.5f;
    used.VY = -3;
    used.Alive = false;
    used.Walking = used.OnLadder = used.LadderTop = used.Sliding = used.OnGround = used.HitWall = true;
    used.GravityOn = false;
    used.ShotCount = 2;
    // These two are a slide's values; standing, both are 9. Left over, they would give the new
    // hero a lowered body.
    used.InsetTop = 17;
    used.HitOffTop = 14;
    used.IdleCount = used.WalkCount = used.ClimbCount = used.ShootTime = used.SlideTime = used.StepCount = 5;
    used.Charge = 200;

    used.SetUp(1, 0, 50, 150, false);
    TChara fresh = Hero(50, 150);
    // Hero sets him up facing right, while the call above asked for left.
    fresh.FacingRight = false;
    EXPECT_EQ(used, fresh);
}

TEST(SetUp, OtherKindsGetNoBody)
{
    // Zeroed first, because SetUp leaves the sizes of a kind other than 0 as they are: the zeros
    // checked below are the ones put here.
    TChara other{};
    // The first two arguments are CharaNo and Kind, in that order.
    other.SetUp(2, 1, 50, 150, true);
    EXPECT_EQ(other.Width, 0);
    EXPECT_EQ(other.Height, 0);
    EXPECT_EQ(other.WalkSpeed, 0.0f);
    EXPECT_EQ(other.JumpSpeed, 0.0f);
    EXPECT_EQ(other.MaxShots, 0);
    EXPECT_EQ(other.InsetX, 0);
    EXPECT_EQ(other.InsetTop, 0);
    EXPECT_EQ(other.HitOffLeft, 0);
    EXPECT_EQ(other.HitOffBottom, 0);
    // The hit box is still refreshed, from offsets of 0.
    EXPECT_EQ(other.HitLeft, 50);
    EXPECT_EQ(other.HitBottom, 150);
    EXPECT_TRUE(other.Alive);
    EXPECT_EQ(other.Kind, 1);
    EXPECT_EQ(other.CharaNo, 2);
}

TEST(SetUp, AnotherKindKeepsTheSizesItHad)
{
    TChara hero = Hero(50, 150);
    hero.SetUp(1, 3, 20, 30, true);
    EXPECT_EQ(hero.Width, 32);
    EXPECT_EQ(hero.InsetTop, 9);
    EXPECT_EQ(hero.WalkSpeed, chara_tuning::WalkSpeed);
    // The kept offset of 10 is applied to the new corner: 20 + 10 = 30.
    EXPECT_EQ(hero.HitLeft, 30);
}

// Every action of another kind returns at once, whatever state it meets.
TEST(OtherKind, EveryActionDoesNothing)
{
    const std::function<void(TChara&)> actions[] = {
        [](TChara& c) { c.Stand(); },      [](TChara& c) { c.WalkRight(); }, [](TChara& c) { c.WalkLeft(); },
        [](TChara& c) { c.Jump(); },       [](TChara& c) { c.JumpRelease(); }, [](TChara& c) { c.Shoot(); },
        [](TChara& c) { c.Slide(); },
    };
    TChara start{};
    start.SetUp(1, 1, 50, 150, true);
    // On the ground, rising faster than the release cut, with shots to spare and a running idle
    // count: a hero in this state would be changed by these actions, so an unchanged copy shows
    // that the kind alone stopped them.
    start.OnGround = true;
    start.VY = -4.5f;
    start.VX = 1;
    start.MaxShots = 3;
    start.IdleCount = 7;
    for (std::size_t i = 0; i < std::size(actions); ++i) {
        // A fresh copy for each action, so that one action's change cannot be blamed on the next.
        TChara other = start;
        actions[i](other);
        EXPECT_EQ(other, start) << "action " << i;
    }
}

// --- Standing and walking ---

TEST(Stand, IdleCountRunsThrough129Values)
{
    TChara hero = Hero(50, 150);
    // The count takes the values 0 to 128, and the Stand after 128 wraps it to 0.
    for (int i = 1; i <= 128; ++i) {
        hero.Stand();
        ASSERT_EQ(hero.IdleCount, i);
    }
    hero.Stand();
    EXPECT_EQ(hero.IdleCount, 0) << "129 Stands from 0 come back to 0";
    hero.Stand();
    EXPECT_EQ(hero.IdleCount, 1);
}

TEST(Stand, StopsTheWalk)
{
    TChara hero = Hero(50, 150);
    hero.WalkRight();  // in the air: full speed at once
    ASSERT_TRUE(hero.Walking);
    hero.Stand();
    EXPECT_EQ(hero.VX, 0.0f);
    EXPECT_EQ(hero.WalkCount, 0);
    // With the step count back at 0, the next walk from the ground begins with the slow first step
    // again.
    EXPECT_EQ(hero.StepCount, 0);
    EXPECT_FALSE(hero.Walking);
}

TEST(Stand, LeavesASlideAlone)
{
    TChara hero = Standing(50, 193, BlocksOf({}));
    hero.Slide();
    // Copied after the slide began: a Stand that took effect would zero its speed.
    const TChara sliding = hero;
    hero.Stand();
    EXPECT_EQ(hero, sliding);
}

// One walking direction. The member pointer lets a single test body drive both ways, and Sign
// turns the expected speeds and distances round for the left.
struct Direction {
    const char* Name;
    void (TChara::*Walk)();
    float Sign;
};

class FirstStep : public testing::TestWithParam<Direction> {};

// From standing on the ground: eight step frames at speed 0 with a one-pixel nudge on the fourth,
// then full speed from the ninth.
TEST_P(FirstStep, NudgesOnTheFourthAndWalksOnTheNinth)
{
    const Direction& d = GetParam();
    const TBlocks blocks = BlocksOf({});
    TChara hero = Standing(100, 193, blocks);
    ASSERT_TRUE(hero.OnGround);
    for (int step = 1; step <= chara_tuning::FirstStepPresses; ++step) {
        (hero.*d.Walk)();
        EXPECT_EQ(hero.StepCount, step);
        EXPECT_EQ(hero.VX, 0.0f) << "step " << step;
        EXPECT_FALSE(hero.Walking) << "step " << step;
        // Checked before Move, since the walk call itself makes the nudge: going right, x reads
        // 100 for three steps and 101 from the fourth, with the speed still 0.
        EXPECT_EQ(hero.X, step < chara_tuning::FirstStepNudgeAt ? 100.0f : 100.0f + d.Sign) << "step " << step;
        hero.Move(blocks);
    }
    (hero.*d.Walk)();
    EXPECT_TRUE(hero.Walking);
    EXPECT_EQ(hero.VX, chara_tuning::WalkSpeed * d.Sign);
    EXPECT_EQ(hero.FacingRight, d.Sign > 0);
    hero.Move(blocks);
    // The first step brings 1 pixel in all and the ninth frame a full 1.5: 102.5 going right, 97.5
    // going left.
    EXPECT_EQ(hero.X, WalkedX(chara_tuning::FirstStepPresses + 1, 100, d.Sign));
}

INSTANTIATE_TEST_SUITE_P(BothWays, FirstStep,
                         testing::Values(Direction{"Right", &TChara::WalkRight, 1},
                                         Direction{"Left", &TChara::WalkLeft, -1}), CaseName());

TEST(Walk, TurningKeepsFullSpeed)
{
    const TBlocks blocks = BlocksOf({});
    TChara hero = Standing(100, 193, blocks);
    // One call more than the first step takes, so he is at full speed before he turns.
    for (int i = 0; i <= chara_tuning::FirstStepPresses; ++i) {
        hero.WalkRight();
        hero.Move(blocks);
    }
    hero.WalkLeft();
    // The step count stays at its end through the turn; falling back to 0 would make him stop for
    // another first step.
    EXPECT_EQ(hero.StepCount, chara_tuning::FirstStepPresses);
    EXPECT_EQ(hero.VX, -chara_tuning::WalkSpeed);
    EXPECT_TRUE(hero.Walking);
    EXPECT_FALSE(hero.FacingRight);
}

TEST(Walk, InTheAirThereIsNoFirstStep)
{
    TChara hero = Hero(100, 100);
    hero.WalkLeft();
    // Walking in the air marks the first step as done instead of counting through it.
    EXPECT_EQ(hero.StepCount, chara_tuning::FirstStepPresses);
    EXPECT_EQ(hero.VX, -chara_tuning::WalkSpeed);
    // The walk call sets only the speed; the position waits for Move.
    EXPECT_EQ(hero.X, 100.0f);
}

TEST(Walk, OnALadderDoesNothing)
{
    TChara hero = Hero(100, 100);
    hero.OnLadder = true;
    hero.GravityOn = false;
    // Walking clears this count elsewhere, so a value other than 0 shows whether the ladder check
    // comes before that.
    hero.IdleCount = 5;
    const TChara climbing = hero;
    hero.WalkRight();
    hero.WalkLeft();
    EXPECT_EQ(hero, climbing);
}

TEST(Walk, WalkCountRunsThrough33Values)
{
    TChara hero = Hero(100, 100);
    for (int i = 1; i <= 32; ++i) {
        hero.WalkRight();
        ASSERT_EQ(hero.WalkCount, i);
    }
    // The count takes the values 0 to 32; the 33rd call wraps it.
    hero.WalkRight();
    EXPECT_EQ(hero.WalkCount, 0);
}

TEST(Walk, ClearsTheIdleCount)
{
    TChara hero = Hero(100, 100);
    hero.Stand();
    hero.Stand();
    hero.WalkLeft();
    EXPECT_EQ(hero.IdleCount, 0);
}

// A slide and a walk, each to the right or left. Ends is written out for each case and is true
// where the two directions differ.
struct SlideWalkCase {
    const char* Name;
    bool SlideRight;
    bool WalkRight;
    bool Ends;
};

class WalkWhileSliding : public testing::TestWithParam<SlideWalkCase> {};

// Walking against a slide ends it with VX 0 for that step; walking with it changes nothing.
TEST_P(WalkWhileSliding, EndsOnlyASlideTheOtherWay)
{
    const SlideWalkCase& c = GetParam();
    TChara hero = Standing(100, 193, BlocksOf({}));
    hero.FacingRight = c.SlideRight;
    hero.IdleCount = 9;
    hero.Slide();
    ASSERT_TRUE(hero.Sliding);
    const TChara sliding = hero;

    c.WalkRight ? hero.WalkRight() : hero.WalkLeft();
    if (!c.Ends) {
        EXPECT_EQ(hero, sliding);
        return;
    }
    EXPECT_FALSE(hero.Sliding);
    EXPECT_EQ(hero.SlideTime, 0);
    EXPECT_EQ(hero.VX, 0.0f);
    // The slide's 17 and 14 go back to the standing 9 and 9, or he would walk on with the lowered
    // body.
    EXPECT_EQ(hero.InsetTop, 9);
    EXPECT_EQ(hero.HitOffTop, 9);
    EXPECT_EQ(hero.FacingRight, c.WalkRight);
    EXPECT_EQ(hero.IdleCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkWhileSliding,
                         testing::Values(SlideWalkCase{"AgainstALeftSlide", false, true, true}, SlideWalkCase{"AgainstARightSlide", true, false, true},
                                         SlideWalkCase{"WithARightSlide", true, true, false}, SlideWalkCase{"WithALeftSlide", false, false, false}), CaseName());

// --- Jumping ---

TEST(Jump, FromTheGroundTakesOff)
{
    TChara hero = Standing(100, 193, BlocksOf({}));
    hero.Jump();
    EXPECT_EQ(hero.VY, -chara_tuning::JumpSpeed);
    // Cleared by the jump itself, before any Move, so a second Jump in the same frame already
    // counts as one in the air and is refused.
    EXPECT_FALSE(hero.OnGround);
}

TEST(Jump, OnALadderLetsGo)
{
    TChara hero = Hero(103, 130);
    hero.OnLadder = true;
    hero.GravityOn = false;
    // Climbing up at the moment he lets go.
    hero.VY = -1;
    hero.Jump();
    // Letting go is a drop from rest: the climbing speed must not carry him upward.
    EXPECT_EQ(hero.VY, 0.0f);
    EXPECT_TRUE(hero.GravityOn);
    EXPECT_FALSE(hero.OnLadder);
    EXPECT_FALSE(hero.OnGround);
}

TEST(Jump, InTheAirDoesNothing)
{
    TChara hero = Hero(100, 100);
    // Neither 0 nor the take-off speed, so both a stop and a new jump would show.
    hero.VY = 1.25f;
    const TChara falling = hero;
    hero.Jump();
    EXPECT_EQ(hero, falling);
}

TEST(Jump, EndsASlide)
{
    TChara hero = Standing(100, 193, BlocksOf({}));
    hero.Slide();
    hero.Jump();
    EXPECT_FALSE(hero.Sliding);
    EXPECT_EQ(hero.SlideTime, 0);
    // The slide's speed is not carried into the jump; he takes off straight up.
    EXPECT_EQ(hero.VX, 0.0f);
    EXPECT_EQ(hero.InsetTop, 9);
    EXPECT_EQ(hero.VY, -chara_tuning::JumpSpeed);
}

struct ReleaseCase {
    const char* Name;
    // Upward speeds are negative. A rise faster than 2 is cut to exactly -2, as -4.758 is, while a
    // rise of 2 or less and any fall keep their speed. The case one float step beyond -2 pins down
    // the limit itself.
    float Before;
    float After;
};

class JumpRelease : public testing::TestWithParam<ReleaseCase> {};

TEST_P(JumpRelease, CutsOnlyAFastRise)
{
    TChara hero = Hero(100, 100);
    hero.VY = GetParam().Before;
    hero.JumpRelease();
    EXPECT_EQ(hero.VY, GetParam().After);
}

INSTANTIATE_TEST_SUITE_P(Speeds, JumpRelease,
                         testing::Values(ReleaseCase{"AtTheCut", -2.0f, -2.0f}, ReleaseCase{"FastRise", -4.758f, -2.0f},
                                         ReleaseCase{"JustFasterThanTheCut", std::nextafter(-2.0f, -3.0f), -2.0f},
                                         ReleaseCase{"SlowRise", -1.999f, -1.999f}, ReleaseCase{"Still", 0.0f, 0.0f},
                                         ReleaseCase{"Falling", 3.5f, 3.5f}), CaseName());

// --- Shooting ---

TEST(Shoot, CountsAnAcceptedShot)
{
    TChara hero = Hero(100, 100);
    hero.Shoot();
    EXPECT_EQ(hero.ShootTime, 16);
    EXPECT_EQ(hero.ShotCount, 1);
    // A pose that is still running does not hold back the next shot; only the number of shots
    // does.
    hero.ShootTime = 3;
    hero.Shoot();
    hero.Shoot();
    EXPECT_EQ(hero.ShotCount, 3);
}

TEST(Shoot, IsRefusedAtThreeShotsOrWhileSliding)
{
    TChara full = Hero(100, 100);
    full.ShotCount = 3;
    // An accepted shot would set this to 16, so 7 staying put shows the refusal as well as the
    // count does.
    full.ShootTime = 7;

    TChara sliding = Standing(100, 193, BlocksOf({}));
    sliding.Slide();
    sliding.ShootTime = 7;

    for (TChara* hero : {&full, &sliding}) {
        const TChara before = *hero;
        hero->Shoot();
        EXPECT_EQ(*hero, before);
    }
}

struct ShotDoneCase {
    const char* Name;
    int Before;
    int After;
};

class ShotDone : public testing::TestWithParam<ShotDoneCase> {};

TEST_P(ShotDone, NeverGoesBelowZero)
{
    TChara hero = Hero(100, 100);
    // The count is an unsigned byte: without a floor, 0 less 1 would wrap to 255, far above the
    // limit of 3, and he could not shoot.
    hero.ShotCount = static_cast<std::uint8_t>(GetParam().Before);
    hero.ShotDone();
    EXPECT_EQ(hero.ShotCount, GetParam().After);
}

INSTANTIATE_TEST_SUITE_P(Counts, ShotDone,
                         testing::Values(ShotDoneCase{"FromZero", 0, 0}, ShotDoneCase{"FromOne", 1, 0}, ShotDoneCase{"FromThree", 3, 2}), CaseName());

TEST(ShotDone, WorksForEveryKind)
{
    TChara other{};
    // Kind 4 has no actions, yet its shots are still counted down: ShotDone does not look at the
    // kind.
    other.SetUp(1, 4, 0, 0, true);
    other.ShotCount = 2;
    other.ShotDone();
    EXPECT_EQ(other.ShotCount, 1);
}

// --- Sliding ---

TEST(Slide, StartsOnTheGroundInTheFacing)
{
    for (const bool right : {true, false}) {
        TChara hero = Standing(100, 193, BlocksOf({}));
        hero.FacingRight = right;
        hero.Slide();
        EXPECT_TRUE(hero.Sliding);
        EXPECT_EQ(hero.VX, right ? chara_tuning::SlideSpeed : -chara_tuning::SlideSpeed);
        // The slide starts with its full time, and each Move takes one off.
        EXPECT_EQ(hero.SlideTime, chara_tuning::SlideSteps);
        EXPECT_EQ(hero.InsetTop, 17);
        // The top of the hit box moves from 9 to 14 below the corner, so it is 5 pixels lower
        // while he slides.
        EXPECT_EQ(hero.HitOffTop, 14);
    }
}

TEST(Slide, IsRefusedAfterAWallInTheAirAndWhileSliding)
{
    const TBlocks stage = StageOf();
    // From x = 71 a full step to the right runs into a block of this stage.
    TChara afterWall = Standing(71, 193, stage);
    afterWall.StepCount = chara_tuning::FirstStepPresses;  // past the first step, so this step pushes into the block
    afterWall.WalkRight();
    afterWall.Move(stage);
    ASSERT_TRUE(afterWall.HitWall);
    // Still on the ground, so the wall is what refuses the slide here, not being in the air.
    ASSERT_TRUE(afterWall.OnGround);

    TChara inAir = Hero(50, 150);

    TChara sliding = Standing(50, 193, stage);
    sliding.Slide();
    // One step in, the timer is one below its start. A slide begun again would put it back to the
    // full time, which would not show without this Move.
    sliding.Move(stage);
    ASSERT_EQ(sliding.SlideTime, chara_tuning::SlideSteps - 1);

    for (TChara* hero : {&afterWall, &inAir, &sliding}) {
        const TChara before = *hero;
        hero->Slide();
        EXPECT_EQ(*hero, before);
    }
}

// --- Setters ---

// A setter stores its field and leaves the hit box alone: until the next Move the character's
// centre, which the ladder logic tests, is still where the last Move left it.
TEST(Setters, LeaveTheHitBoxToTheNextMove)
{
    TChara hero = Hero(50, 150);
    ASSERT_EQ(hero.CenterX, 65);
    hero.SetGravityOn(false);
    // A half, so that the Move below also shows the rounding of the hit box while X itself keeps
    // its fraction.
    hero.SetX(100.5f);
    hero.SetVY(2);
    EXPECT_EQ(hero.X, 100.5f);
    EXPECT_EQ(hero.CenterX, 65);
    EXPECT_EQ(hero.HitLeft, 60);

    hero.Move(BlocksOf({}));
    // 100.5 rounds to 100: edges 110 and 121, centre 115; no gravity on the speed of 2.
    EXPECT_EQ(hero.CenterX, 115);
    EXPECT_EQ(hero.HitLeft, 110);
    // With gravity off the fall is just the speed, 150 + 2, and the speed is not raised.
    EXPECT_EQ(hero.Y, 152.0f);
    EXPECT_EQ(hero.VY, 2.0f);
}

}  // namespace
