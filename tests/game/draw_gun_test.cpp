/*
 * Checks the picture and place DrawGun gives a shot, and how GunMove steers a charged shot through
 * its life. The table draws single shots that MakeShot freezes in one state; tests that move a
 * shot take it from form.Guns, because GunMove finds it by slot number. There a frame runs
 * GunMove, then Step, then DrawGun, and the firing frame only draws. The charged shot depends on
 * that order, since steering acts at certain Timer values and Step then carries the result out.
 */
#include <optional>
#include <string>

#include "game/form_drawing.h"
#include "support/cases.h"

namespace {

// The rows fill this by position, so the field order is part of the table: {2, 0, 4, 0} is a
// charged shot facing left with Timer 4 and AnimCount 0.
struct ShotState {
    std::uint8_t Kind;
    std::uint8_t FacingRight;
    std::int32_t Timer;
    std::uint8_t AnimCount;
};

// Timer and AnimCount are written after SetUp so that the case's values stand. The speed follows
// the facing flag but does not show in the picture's place, as nothing steps this shot.
TGun MakeShot(const ShotState& s, double x = 60.0, double y = 70.0, std::uint8_t owner = 1)
{
    TGun gun{};
    gun.SetUp(s.Kind, s.FacingRight, x, y, s.FacingRight ? 4.0 : -4.0, 0.0, owner);
    gun.Timer = s.Timer;
    gun.AnimCount = s.AnimCount;
    return gun;
}

struct ShotCase {
    const char* Name;
    ShotState State;
    std::optional<DrawCall> Expected;
};

// For the charged kind Timer decides first: 39 from 5 up, 47 from 4 down to 1. Only at 0 or below
// does AnimCount choose, 48 for 0 to 3 and 49 for 4 to 7, so the row with Timer 1 and AnimCount 7
// still expects 47. A shot has no offset ahead, so mirrored pictures start at the same (60, 70).
const ShotCase kShotCases[] = {
    // Normal and medium shots never turn, whichever way they fly.
    {"NormalRight", {0, 1, 0, 0}, DrawCall{29, 60, 70, false}},
    {"NormalFlagClear", {0, 0, 0, 0}, DrawCall{29, 60, 70, false}},
    {"MediumRight", {1, 1, 0, 0}, DrawCall{39, 60, 70, false}},
    {"MediumFlagClear", {1, 0, 9, 0}, DrawCall{39, 60, 70, false}},
    // The charged shot gathers as stored, then turns with its facing.
    {"ChargedGatheringLeft", {2, 0, 12, 3}, DrawCall{39, 60, 70, false}},
    {"ChargedTimer5Left", {2, 0, 5, 0}, DrawCall{39, 60, 70, false}},
    {"ChargedTimer4Right", {2, 1, 4, 0}, DrawCall{47, 60, 70, false}},
    {"ChargedTimer4Left", {2, 0, 4, 0}, DrawCall{47, 60, 70, true}},
    {"ChargedTimer1Left", {2, 0, 1, 7}, DrawCall{47, 60, 70, true}},
    {"ChargedFlyingAnim0", {2, 1, 0, 0}, DrawCall{48, 60, 70, false}},
    {"ChargedFlyingAnim3Left", {2, 0, 0, 3}, DrawCall{48, 60, 70, true}},
    {"ChargedFlyingAnim4", {2, 1, 0, 4}, DrawCall{49, 60, 70, false}},
    {"ChargedFlyingAnim7Left", {2, 0, 0, 7}, DrawCall{49, 60, 70, true}},
    {"ChargedNegativeTimer", {2, 1, -1, 5}, DrawCall{49, 60, 70, false}},
    // Other kinds are not drawn.
    {"Kind3", {3, 1, 0, 0}, std::nullopt},
    {"Free", {255, 1, 0, 0}, std::nullopt},
};

class DrawGunPattern : public FormDrawing, public testing::WithParamInterface<ShotCase> {};

TEST_P(DrawGunPattern, DrawsThePatternForKindAndTimer)
{
    form.DrawGun(MakeShot(GetParam().State));
    if (const std::optional<DrawCall>& expected = GetParam().Expected)
        EXPECT_EQ(draws, std::vector<DrawCall>{*expected});
    else
        EXPECT_TRUE(draws.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, DrawGunPattern, testing::ValuesIn(kShotCases), CaseName());

using DrawGun = FormDrawing;

TEST_F(DrawGun, RoundsHalfPixelPositionsToEven)
{
    struct Case {
        double X, Y;
        int DrawnX, DrawnY;
    };
    // The halves tell this rounding from others: rounding away from zero would turn 2.5 into 3 and
    // -2.5 into -3.
    for (const Case c : {Case{2.5, 3.5, 2, 4}, Case{-2.5, -3.5, -2, -4}, Case{100.49, 7.51, 100, 8}}) {
        // draws keeps growing from call to call, so without this the second case would also see
        // the first one's draw.
        draws.clear();
        form.DrawGun(MakeShot({0, 1, 0, 0}, c.X, c.Y));
        EXPECT_EQ(draws, (std::vector<DrawCall>{{29, c.DrawnX, c.DrawnY, false}})) << c.X << ", " << c.Y;
    }
}

TEST_F(DrawGun, PutsThePatternIntoTheBackSurface)
{
    const platform::Surface& surface = form.DXDraw1->BackSurface();
    // Timer 0 and AnimCount 0 give pattern 48, and the clear facing flag mirrors it: column 31
    // lands at x 10 and column 0 at 10 + 31 = 41.
    form.DrawGun(MakeShot({2, 0, 0, 0}, 10.0, 20.0));
    EXPECT_EQ(surface.At(10, 20), SheetPixel(48, 31));
    EXPECT_EQ(surface.At(41, 51), SheetPixel(48, 0));
}

TEST_F(DrawGun, FindsTheListByOwner)
{
    form.DrawGun(MakeShot({0, 1, 0, 0}, 60.0, 70.0, 2));
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(form.DXDraw1->BackSurface().At(60, 70), 0u);
}

TEST_F(DrawGun, NormalShotFiredLeftFliesLeftAsStored)
{
    TGun& gun = *form.Guns[0];
    // The flag says right while the speed is -4: the shot moves by its speed, and the picture
    // stays unmirrored. The loop leaves draws uncleared on purpose, to gather x 60, 56 and 52 in
    // one list.
    gun.SetUp(0, 1, 60.0, 70.0, -4.0, 0.0, 1);
    for (int frame = 0; frame < 3; ++frame) {
        if (frame > 0) {
            form.GunMove(0);
            gun.Step();
        }
        form.DrawGun(gun);
    }
    EXPECT_EQ(draws, (std::vector<DrawCall>{{29, 60, 70, false}, {29, 56, 70, false}, {29, 52, 70, false}}));
}

// The charged shot's life as the shot loop runs it: frame 0 is the frame it is fired in (drawn,
// not yet moved); every later frame steers, steps and draws it.
class ChargedShotLife : public FormDrawing, public testing::WithParamInterface<bool> {};

TEST_P(ChargedShotLife, RestsThenFliesAndTurnsItsFlyingPictures)
{
    const bool right = GetParam();
    const int sign = right ? 1 : -1;
    // Pattern by frame, 0 to 23; the flying pictures take turns every four frames.
    const int patterns[] = {39, 39, 39, 39, 39, 39, 39, 39, 47, 47, 47, 47,
                            49, 49, 49, 49, 48, 48, 48, 48, 49, 49, 49, 49};
    TGun& gun = *form.Guns[5];
    // The shot is fired without speed and gets it from the steering. The expected pictures fit a
    // Timer that starts at 12 and drops by one a step: 4 in frame 8, where 47 begins, and 0 in
    // frame 12, where the flying pictures begin.
    gun.SetUp(2, right ? 1 : 0, 120.0, 80.0, 0.0, 0.0, 1);

    for (int frame = 0; frame < 24; ++frame) {
        if (frame > 0) {
            // Steering comes before the step, so the speed set in frame 5, when Timer is 8,
            // already moves the shot in that same frame.
            form.GunMove(5);
            gun.Step();
        }
        draws.clear();
        form.DrawGun(gun);

        // Six pixels a frame from frame 5 on: 6 in frame 5 and 6 * 19 = 114 in frame 23, which
        // ends at x 234 going right or 6 going left.
        const int moved = frame < 5 ? 0 : 6 * (frame - 4);
        const int x = 120 + sign * moved;
        const DrawCall expected{patterns[frame], x, 80, patterns[frame] != 39 && !right};
        EXPECT_EQ(draws, std::vector<DrawCall>{expected}) << "frame " << frame;
        EXPECT_EQ(gun.VX, frame < 5 ? 0.0 : sign * 6.0) << "frame " << frame;
        EXPECT_EQ(gun.VY, 0.0) << "frame " << frame;

        // The wide hit box follows from frame 12, the first step after the widening.
        if (frame < 12) {
            EXPECT_EQ(gun.HitLeft, x + 12) << "frame " << frame;
            EXPECT_EQ(gun.HitBottom, 80 + 22) << "frame " << frame;
        } else {
            // The offsets are the same for both facings; the box is not mirrored. In frame 12 the
            // shot is at x 168 going right, so the box runs from 170 to 196.
            EXPECT_EQ(gun.HitLeft, x + 2) << "frame " << frame;
            EXPECT_EQ(gun.HitTop, 80 + 16) << "frame " << frame;
            EXPECT_EQ(gun.HitRight, x + 28) << "frame " << frame;
            EXPECT_EQ(gun.HitBottom, 80 + 23) << "frame " << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Facing, ChargedShotLife, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Right" : "Left"; });

TEST_F(DrawGun, SteeringTouchesOnlyAChargedShotInItsOwnSlot)
{
    // Timer 8 and 1 are the steering points; other kinds and slots must not react to them.
    struct Case {
        std::uint8_t Kind;
        std::int32_t Timer;
        double VX;
        std::int32_t HitOffLeft;
    };
    const Case cases[] = {
        {2, 9, 0.0, 12}, {2, 8, -6.0, 12}, {2, 7, 0.0, 12}, {2, 2, 0.0, 12}, {2, 1, 0.0, 2}, {2, 0, 0.0, 12},
        {0, 8, 0.0, 13}, {0, 1, 0.0, 13}, {1, 8, 0.0, 12}, {1, 1, 0.0, 12},
    };
    for (const Case& c : cases) {
        TGun& gun = *form.Guns[3];
        TGun& neighbour = *form.Guns[2];
        // Slot 3 serves all the cases, so each one sets the shot up again; otherwise the speed of
        // -6 from the Timer 8 case would carry over.
        gun.SetUp(c.Kind, 0, 50.0, 50.0, 0.0, 0.0, 1);
        gun.Timer = c.Timer;
        // Copied after Timer is set, so the neighbour stands at the same steering point and would
        // change too if GunMove reached beyond its slot.
        neighbour = gun;

        form.GunMove(3);
        EXPECT_EQ(gun.VX, c.VX) << "kind " << int{c.Kind} << " timer " << c.Timer;
        EXPECT_EQ(gun.HitOffLeft, c.HitOffLeft) << "kind " << int{c.Kind} << " timer " << c.Timer;
        EXPECT_EQ(gun.Timer, c.Timer) << "steering leaves the timer to the step";
        EXPECT_EQ(neighbour.VX, 0.0);
        EXPECT_EQ(neighbour.HitOffLeft, gun.Kind == 0 ? 13 : 12);
    }
}

}  // namespace
