/*
 * Checks how a TGun is set up, stepped and changed, against values worked out from the inputs.
 * SetUp stores its arguments and places the hit box; SetSpeed and SetHitBox store values that
 * first count in the next Step, which moves the shot and places the box again. The expected boxes
 * follow one rule: round the position to a whole pixel, add the offsets, then halve the sums of
 * opposite edges for the centre.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "shots/GunUnit.h"
#include "support/cases.h"

namespace {

// The tests list a box in this member order. All six numbers share one type, so a changed order
// would still compile but compare the wrong edges.
struct HitBox {
    std::int32_t Left, Top, Right, Bottom, CenterX, CenterY;
};

HitBox BoxOf(const TGun& gun)
{
    return {gun.HitLeft, gun.HitTop, gun.HitRight, gun.HitBottom, gun.CenterX, gun.CenterY};
}

void ExpectBox(const TGun& gun, const HitBox& expected)
{
    EXPECT_EQ(gun.HitLeft, expected.Left);
    EXPECT_EQ(gun.HitTop, expected.Top);
    EXPECT_EQ(gun.HitRight, expected.Right);
    EXPECT_EQ(gun.HitBottom, expected.Bottom);
    EXPECT_EQ(gun.CenterX, expected.CenterX);
    EXPECT_EQ(gun.CenterY, expected.CenterY);
}

// What each kind's set-up gives a shot at (100.5, 49.5), worked out by hand: the corner rounds
// to (100, 50), the edges lie the kind's offsets from it and the centre truncates.
struct KindCase {
    const char* Name;
    std::uint8_t Kind;
    HitBox Box;
    std::int32_t HalfSize;
    std::int32_t Timer;  // the slot held 5
};

class SetUpByKind : public testing::TestWithParam<KindCase> {};

TEST_P(SetUpByKind, StoresArgumentsAndPerKindValues)
{
    const KindCase& k = GetParam();
    TGun gun{};
    gun.Timer = 5;      // what a slot might hold; only the charged shot sets its own
    gun.AnimCount = 6;  // a previous charged shot's frame
    gun.SetUp(k.Kind, 0, 100.5, 49.5, -4.0, 0.5, 1);

    EXPECT_EQ(gun.Kind, k.Kind);
    EXPECT_EQ(gun.FacingRight, 0);
    EXPECT_EQ(gun.Owner, 1);
    EXPECT_EQ(gun.X, 100.5);
    EXPECT_EQ(gun.Y, 49.5);
    EXPECT_EQ(gun.VX, -4.0);
    EXPECT_EQ(gun.VY, 0.5);
    EXPECT_EQ(gun.AnimCount, 0);
    EXPECT_EQ(gun.HalfSize, k.HalfSize);
    EXPECT_EQ(gun.Timer, k.Timer);
    ExpectBox(gun, k.Box);
}

// The normal shot's offsets are 13, 17, 18 and 20: left is 100 + 13 = 113, top 50 + 17 = 67, and
// the centre's 231 / 2 = 115.5 is stored as 115. Medium and charged shots share a box and differ
// in HalfSize and Timer.
INSTANTIATE_TEST_SUITE_P(Kinds, SetUpByKind,
                         testing::Values(KindCase{"Normal", gkNormal, {113, 67, 118, 70, 115, 68}, 4, 5},
                                         KindCase{"Medium", gkMedium, {112, 65, 119, 72, 115, 68}, 5, 5},
                                         KindCase{"Charged", gkCharged, {112, 65, 119, 72, 115, 68}, 14, 12}),
                         CaseName());

TEST(TGunSetUp, UnknownKindKeepsPerKindValuesAndPlacesOldBox)
{
    for (const std::uint8_t kind : {std::uint8_t{3}, std::uint8_t{gkFreeSlot}}) {
        TGun gun{};
        // Leaves the charged shot's offsets (12, 15, 19, 22) and HalfSize 14 in the slot. The
        // second SetUp has no values of its own for these kinds, so left becomes 40 + 12 = 52.
        gun.SetUp(2, 1, 0.0, 0.0, 0.0, 0.0, 1);
        gun.Timer = 7;
        gun.SetUp(kind, 1, 40.0, 60.0, 1.0, 0.0, 2);
        EXPECT_EQ(gun.Kind, kind);
        EXPECT_EQ(gun.Owner, 2);
        EXPECT_EQ(gun.HitOffLeft, 12);
        EXPECT_EQ(gun.HitOffBottom, 22);
        EXPECT_EQ(gun.HalfSize, 14);
        EXPECT_EQ(gun.Timer, 7);
        ExpectBox(gun, {52, 75, 59, 82, 55, 78});
    }
}

TEST(TGunStep, ChargedShotCountsDownAndAnimatesFrameByFrame)
{
    // Timer and AnimCount after each step of a charged shot, frames 1 to 20.
    const std::int32_t timers[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The count wraps from 7 to 0 at the 8th step and runs on after the timer reaches 0 at the
    // 12th.
    const std::uint8_t anims[] = {1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4};
    TGun gun{};
    gun.SetUp(2, 1, 30.0, 40.0, 0.0, 0.0, 1);
    ASSERT_EQ(gun.Timer, 12);
    for (int frame = 0; frame < 20; ++frame) {
        gun.Step();
        EXPECT_EQ(gun.Timer, timers[frame]) << "frame " << frame + 1;
        EXPECT_EQ(gun.AnimCount, anims[frame]) << "frame " << frame + 1;
        EXPECT_EQ(gun.X, 30.0) << "a shot without speed stays put";
    }
}

TEST(TGunStep, NormalAndMediumShotsNeverAnimate)
{
    for (const std::uint8_t kind : {std::uint8_t{0}, std::uint8_t{1}}) {
        TGun gun{};
        gun.SetUp(kind, 1, 30.0, 40.0, 4.0, 0.0, 1);
        for (int frame = 0; frame < 10; ++frame) {
            gun.Step();
            EXPECT_EQ(gun.AnimCount, 0) << "kind " << int{kind};
        }
    }
}

TEST(TGunStep, TimerStopsAtZeroAndLeavesNegativeValues)
{
    struct Case {
        std::int32_t Before, After;
    };
    // Only a timer above 0 is counted down, so -3 neither climbs to 0 nor falls further.
    for (const Case c : {Case{1, 0}, Case{0, 0}, Case{-3, -3}}) {
        TGun gun{};
        gun.Timer = c.Before;
        gun.Step();
        EXPECT_EQ(gun.Timer, c.After) << "from " << c.Before;
    }
}

TEST(TGunStep, MovesInDoublePrecision)
{
    TGun gun{};
    gun.SetUp(0, 1, 0.1, 0.0, 0.2, -4.0, 1);
    gun.Step();
    // Exact equality works because the expected sum adds the same doubles in the same order; a
    // position kept in float would miss it.
    EXPECT_EQ(gun.X, 0.1 + 0.2);
    EXPECT_EQ(gun.Y, -4.0);
    gun.Step();
    EXPECT_EQ(gun.X, 0.1 + 0.2 + 0.2);
    EXPECT_EQ(gun.Y, -8.0);
}

TEST(TGunStep, SpeedAndHitBoxChangesTakeEffectAtTheNextStep)
{
    TGun gun{};
    gun.SetUp(2, 0, 100.0, 100.0, 0.0, 0.0, 1);
    const HitBox before = BoxOf(gun);

    // Neither moves the shot nor its box until it steps.
    gun.SetSpeed(-6.0, 0.0);
    gun.SetHitBox(2, 16, 28, 23);
    EXPECT_EQ(gun.X, 100.0);
    EXPECT_EQ(gun.Y, 100.0);
    ExpectBox(gun, before);

    // Then each edge lies its new offset from the moved position, and both speeds are the new.
    gun.Step();
    EXPECT_EQ(gun.X, 94.0);
    EXPECT_EQ(gun.Y, 100.0);
    // Left is 94 + 2 = 96: the box is placed after the move. From the old X of 100 it would be
    // 102.
    ExpectBox(gun, {96, 116, 122, 123, 109, 119});
    gun.Step();
    EXPECT_EQ(gun.X, 88.0);
    EXPECT_EQ(gun.Y, 100.0);
}

TEST(TGunHitBox, HalfPixelPositionsRoundToEven)
{
    struct Case {
        double Pos;
        std::int32_t Rounded;
    };
    // The halves go to the even neighbour: 2.5 to 2, where rounding halves up would give 3. The
    // last two positions lie just off the half and go to the nearest.
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}};
    for (const Case& c : cases) {
        TGun gun{};
        gun.SetUp(0, 1, c.Pos, c.Pos, 0.0, 0.0, 1);
        EXPECT_EQ(gun.HitLeft, c.Rounded + 13) << c.Pos;
        EXPECT_EQ(gun.HitTop, c.Rounded + 17) << c.Pos;

        // The same position reached by a step.
        TGun moving{};
        moving.SetUp(0, 1, 0.0, 0.0, c.Pos, c.Pos, 1);
        moving.Step();
        EXPECT_EQ(moving.HitRight, c.Rounded + 18) << c.Pos;
        EXPECT_EQ(moving.HitBottom, c.Rounded + 20) << c.Pos;
    }
}

TEST(TGunHitBox, CentreOfNegativeOddSumTruncatesTowardZero)
{
    TGun gun{};
    // Left -20 + 13 = -7 and right -20 + 18 = -2; top -19 + 17 = -2 and bottom -19 + 20 = 1.
    gun.SetUp(0, 1, -20.0, -19.0, 0.0, 0.0, 1);
    // The sums -9 and -1 halve to -4 and 0, where floor gives -5 and -1. Rounding halves to even
    // would also give -4 and 0, so the step below is needed to rule it out.
    ExpectBox(gun, {-7, -2, -2, 1, -4, 0});
    // -11 / 2 is -5: neither floor nor rounding the half (both -6) gives it.
    gun.SetSpeed(-1.0, 0.0);
    gun.Step();
    ExpectBox(gun, {-8, -2, -3, 1, -5, 0});
}

TEST(TGunSetKind, FreeingZeroesTimerOnlyOtherKindsKeepIt)
{
    TGun gun{};
    gun.SetUp(2, 0, 12.5, 7.0, -6.0, 0.0, 1);
    gun.Step();
    gun.Step();
    const TGun before = gun;

    // SetKind does not bring in the new kind's values: HalfSize is still 14 at the end, where
    // SetUp would give a medium shot 5.
    gun.SetKind(1);
    EXPECT_EQ(gun.Kind, 1);
    EXPECT_EQ(gun.Timer, before.Timer);

    gun.SetKind(gkFreeSlot);
    EXPECT_EQ(gun.Kind, gkFreeSlot);
    EXPECT_EQ(gun.Timer, 0);
    EXPECT_EQ(gun.X, before.X);
    EXPECT_EQ(gun.Y, before.Y);
    EXPECT_EQ(gun.VX, before.VX);
    EXPECT_EQ(gun.VY, before.VY);
    EXPECT_EQ(gun.Owner, before.Owner);
    EXPECT_EQ(gun.FacingRight, before.FacingRight);
    EXPECT_EQ(gun.AnimCount, before.AnimCount);
    EXPECT_EQ(gun.HalfSize, before.HalfSize);
    EXPECT_EQ(gun.HitOffLeft, before.HitOffLeft);
    ExpectBox(gun, BoxOf(before));
}

}  // namespace
