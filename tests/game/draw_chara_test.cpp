/*
 * Checks which picture DrawChara puts on the screen for a given character state, and where. Each
 * row of the table pairs a CharaState with the draw it should cause: MakeChara turns the state
 * into a TChara, the form draws it, and the calls recorded in draws are compared with the row. Two
 * further tests read pixels of the back surface, to show that the drawing really arrives there and
 * that a character number without a pattern list leaves it alone. GoogleTest builds the fixture
 * anew for each test, so rows do not see one another's draws.
 */
#include <optional>
#include <string>

#include "game/form_drawing.h"
#include "support/cases.h"

namespace {

// The fields the drawing reads; the frame stands at (100, 50) facing right unless a case says
// otherwise.
struct CharaState {
    // The rows name these fields with designated initialisers, which C++ accepts only in
    // declaration order, so moving a field here can stop the table from compiling.
    std::uint8_t Kind = 0;
    float X = 100.0f;
    float Y = 50.0f;
    bool OnLadder = false;
    bool LadderTop = false;
    bool OnGround = false;
    bool Sliding = false;
    bool Walking = false;
    // A row that leaves this out faces right and expects a Stored picture. Left-facing rows expect
    // Mirrored, except for the ladder's top and climbing pictures.
    bool FacingRight = true;
    // Above zero the character is shooting, and the shooting picture drops the charge colour:
    // standing with ShootTime 16 and Charge 130 expects 10, not 30. A slide ignores the shooting
    // instead, so ShootTime 4 with Charge 67 still expects the coloured 41.
    std::int32_t ShootTime = 0;
    // Up to 64 the pose stays uncharged. The colours above that fit Charge / 2 without its
    // fraction: up to 128 the remainder by 2 picks plain or first colour, beyond it the remainder
    // by 3 picks plain, first or second. So 66 gives 33, remainder 1, first colour; 130 gives 65,
    // remainder 2, second colour; 132 gives 66, remainder 0, plain.
    std::int32_t Charge = 0;
    // The division by 8 goes towards zero, so -7 is phase 0 and draws 6, while -8 is phase -1 and
    // draws 7. The drawing does not wrap the count either: 32 is phase 4 and draws 7 again instead
    // of starting over at 6.
    std::int32_t WalkCount = 0;
    // Unlike the walk this count does wrap, after 16: 7 draws 15, 8 and 15 draw 16, and 16 is back
    // at 15.
    std::int32_t ClimbCount = 0;
    // The step picture 5 shows from 2 to 5; just outside, 1 and 6 give the standing picture 3.
    std::int32_t StepCount = 0;
    // The standing picture changes from 3 to 4 at 124; 123 is the last value tried that keeps 3.
    std::int32_t IdleCount = 0;
};

// Fields that CharaState lacks start from TChara{}, the same for each row. The character number
// picks the pattern list: 1 has one in this fixture, and the last test passes 2 to ask for one
// that is not there.
TChara MakeChara(const CharaState& s, std::uint8_t charaNo = 1)
{
    TChara chara{};
    chara.CharaNo = charaNo;
    chara.Kind = s.Kind;
    chara.Alive = true;
    chara.X = s.X;
    chara.Y = s.Y;
    chara.OnLadder = s.OnLadder;
    chara.LadderTop = s.LadderTop;
    chara.OnGround = s.OnGround;
    chara.Sliding = s.Sliding;
    chara.Walking = s.Walking;
    chara.FacingRight = s.FacingRight;
    chara.ShootTime = s.ShootTime;
    chara.Charge = s.Charge;
    chara.WalkCount = s.WalkCount;
    chara.ClimbCount = s.ClimbCount;
    chara.StepCount = s.StepCount;
    chara.IdleCount = s.IdleCount;
    return chara;
}

// An empty Expected is a claim of its own: this state must draw nothing.
struct PoseCase {
    const char* Name;
    CharaState State;
    std::optional<DrawCall> Expected;
};

// Shorthands for the expected draw at the frame's own position (100, 50).
DrawCall Stored(int pattern, int dx = 0, int dy = 0) { return {pattern, 100 + dx, 50 + dy, false}; }
// dx counts pixels ahead of the character, so it is subtracted when facing left, while dy still
// goes down: Mirrored(40, 6, 1) is pattern 40 at (94, 51), where Stored(40, 6, 1) is at (106, 51).
DrawCall Mirrored(int pattern, int dx = 0, int dy = 0) { return {pattern, 100 - dx, 50 + dy, true}; }

// Many rows also set fields that must lose, which fixes the order of choice: ladder before slide,
// slide before walk, walk before the standing counters. Rows that move the frame write out the
// DrawCall, because the shorthands assume (100, 50). The offset is added after rounding: a slide
// at Y 3.5 expects 4 + 1 = 5, where rounding the sum 4.5 to even would give 4.
const PoseCase kPoseCases[] = {
    // Only the hero's kind is drawn, whatever its state.
    {"OtherKindStanding", {.Kind = 1, .OnGround = true}, std::nullopt},
    {"OtherKindOnLadder", {.Kind = 3, .OnLadder = true, .ShootTime = 5}, std::nullopt},
    {"OtherKindInAir", {.Kind = 255}, std::nullopt},

    // On the ladder: shooting turns with the facing, the climbing pictures never do.
    {"LadderShootRight", {.OnLadder = true, .ShootTime = 1}, Stored(17)},
    {"LadderShootLeft", {.OnLadder = true, .FacingRight = false, .ShootTime = 16}, Mirrored(17)},
    {"LadderShootWinsOverTopAndCharge", {.OnLadder = true, .LadderTop = true, .ShootTime = 3, .Charge = 130}, Stored(17)},
    {"LadderTopLeftAsStored", {.OnLadder = true, .LadderTop = true, .FacingRight = false}, Stored(18)},
    {"LadderTopFirstColour", {.OnLadder = true, .LadderTop = true, .Charge = 66}, Stored(28)},
    {"LadderTopSecondColour", {.OnLadder = true, .LadderTop = true, .FacingRight = false, .Charge = 131}, Stored(38)},
    {"ClimbPhase0", {.OnLadder = true, .ClimbCount = 7}, Stored(15)},
    {"ClimbPhase1", {.OnLadder = true, .ClimbCount = 8}, Stored(16)},
    {"ClimbPhase1End", {.OnLadder = true, .ClimbCount = 15}, Stored(16)},
    {"ClimbPhaseWraps", {.OnLadder = true, .ClimbCount = 16}, Stored(15)},
    {"ClimbLeftAsStored", {.OnLadder = true, .FacingRight = false, .ClimbCount = 8}, Stored(16)},
    {"ClimbFirstColour", {.OnLadder = true, .Charge = 66}, Stored(25)},
    {"ClimbSecondColour", {.OnLadder = true, .Charge = 136, .ClimbCount = 8}, Stored(36)},
    {"ClimbCharge64Plain", {.OnLadder = true, .Charge = 64, .ClimbCount = 8}, Stored(16)},
    {"LadderWinsOverGround", {.OnLadder = true, .OnGround = true, .Sliding = true, .Walking = true}, Stored(15)},

    // Sliding: one pixel down, six pixels ahead, colour right after the plain picture.
    {"SlideRight", {.OnGround = true, .Sliding = true}, Stored(40, 6, 1)},
    {"SlideLeft", {.OnGround = true, .Sliding = true, .FacingRight = false}, Mirrored(40, 6, 1)},
    {"SlideFirstColour", {.OnGround = true, .Sliding = true, .Charge = 67}, Stored(41, 6, 1)},
    {"SlideSecondColour", {.OnGround = true, .Sliding = true, .Charge = 130}, Stored(42, 6, 1)},
    {"SlideColourWhileShooting", {.OnGround = true, .Sliding = true, .ShootTime = 4, .Charge = 67}, Stored(41, 6, 1)},
    {"SlideWinsOverWalking", {.OnGround = true, .Sliding = true, .Walking = true}, Stored(40, 6, 1)},
    {"SlideInAirIsAir", {.Sliding = true}, Stored(9, 0, 8)},

    // Walking: phases 0, 1, 2, 1 by WalkCount div 8.
    {"Walk0", {.OnGround = true, .Walking = true, .WalkCount = 0}, Stored(6)},
    {"Walk7", {.OnGround = true, .Walking = true, .WalkCount = 7}, Stored(6)},
    {"Walk8", {.OnGround = true, .Walking = true, .WalkCount = 8}, Stored(7)},
    {"Walk15", {.OnGround = true, .Walking = true, .WalkCount = 15}, Stored(7)},
    {"Walk16", {.OnGround = true, .Walking = true, .WalkCount = 16}, Stored(8)},
    {"Walk23", {.OnGround = true, .Walking = true, .WalkCount = 23}, Stored(8)},
    {"Walk24", {.OnGround = true, .Walking = true, .WalkCount = 24}, Stored(7)},
    {"Walk32", {.OnGround = true, .Walking = true, .WalkCount = 32}, Stored(7)},
    {"WalkMinus7", {.OnGround = true, .Walking = true, .WalkCount = -7}, Stored(6)},
    {"WalkMinus8", {.OnGround = true, .Walking = true, .WalkCount = -8}, Stored(7)},
    {"WalkLeft", {.OnGround = true, .Walking = true, .FacingRight = false, .WalkCount = 16}, Mirrored(8)},
    {"WalkIgnoresStepAndIdle", {.OnGround = true, .Walking = true, .StepCount = 3, .IdleCount = 124}, Stored(6)},
    {"WalkShoot32", {.OnGround = true, .Walking = true, .ShootTime = 1, .WalkCount = 32}, Stored(12, 2)},
    {"WalkShootLeft", {.OnGround = true, .Walking = true, .FacingRight = false, .ShootTime = 1}, Mirrored(11, 2)},
    {"WalkShootNoColour", {.OnGround = true, .Walking = true, .ShootTime = 1, .Charge = 130, .WalkCount = 16}, Stored(13, 2)},
    {"WalkCharge64Plain", {.OnGround = true, .Walking = true, .Charge = 64, .WalkCount = 8}, Stored(7)},
    {"WalkCharge65", {.OnGround = true, .Walking = true, .Charge = 65}, Stored(11, 2)},
    {"WalkCharge66", {.OnGround = true, .Walking = true, .Charge = 66, .WalkCount = 8}, Stored(22, 2)},
    {"WalkCharge128", {.OnGround = true, .Walking = true, .Charge = 128}, Stored(11, 2)},
    {"WalkCharge129", {.OnGround = true, .Walking = true, .Charge = 129}, Stored(21, 2)},
    {"WalkCharge130", {.OnGround = true, .Walking = true, .FacingRight = false, .Charge = 130, .WalkCount = 16}, Mirrored(33, 2)},

    // Standing: shooting, then charging, then the first step, then the idle picture.
    {"StandShootRight", {.OnGround = true, .ShootTime = 1}, Stored(10, 4)},
    {"StandShootLeft", {.OnGround = true, .FacingRight = false, .ShootTime = 1}, Mirrored(10, 4)},
    {"StandShootNoColour", {.OnGround = true, .ShootTime = 16, .Charge = 130}, Stored(10, 4)},
    {"StandCharge64Plain", {.OnGround = true, .Charge = 64}, Stored(3)},
    {"StandCharge65", {.OnGround = true, .Charge = 65}, Stored(10, 4)},
    {"StandCharge66", {.OnGround = true, .Charge = 66}, Stored(20, 4)},
    {"StandCharge128", {.OnGround = true, .Charge = 128}, Stored(10, 4)},
    {"StandCharge129", {.OnGround = true, .Charge = 129}, Stored(20, 4)},
    {"StandCharge131", {.OnGround = true, .FacingRight = false, .Charge = 131}, Mirrored(30, 4)},
    {"StandCharge132", {.OnGround = true, .Charge = 132}, Stored(10, 4)},
    {"Step1", {.OnGround = true, .StepCount = 1}, Stored(3)},
    {"Step2", {.OnGround = true, .StepCount = 2}, Stored(5)},
    {"Step5", {.OnGround = true, .FacingRight = false, .StepCount = 5}, Mirrored(5)},
    {"Step6", {.OnGround = true, .StepCount = 6}, Stored(3)},
    {"StepLosesToShooting", {.OnGround = true, .ShootTime = 1, .StepCount = 3}, Stored(10, 4)},
    {"StepLosesToCharging", {.OnGround = true, .Charge = 65, .StepCount = 3}, Stored(10, 4)},
    {"StepWinsOverIdle", {.OnGround = true, .StepCount = 3, .IdleCount = 124}, Stored(5)},
    {"Idle123", {.OnGround = true, .IdleCount = 123}, Stored(3)},
    {"Idle124", {.OnGround = true, .IdleCount = 124}, Stored(4)},
    {"Idle128Left", {.OnGround = true, .FacingRight = false, .IdleCount = 128}, Mirrored(4)},
    {"StandLeft", {.OnGround = true, .FacingRight = false}, Mirrored(3)},

    // In the air: eight pixels below the frame's top.
    {"AirRight", {}, Stored(9, 0, 8)},
    {"AirLeft", {.FacingRight = false}, Mirrored(9, 0, 8)},
    {"AirHalfPixelY", {.Y = 100.5f}, DrawCall{9, 100, 108, false}},
    {"AirShoot", {.FacingRight = false, .ShootTime = 1}, Mirrored(14, 0, 8)},
    {"AirShootNoColour", {.ShootTime = 2, .Charge = 136}, Stored(14, 0, 8)},
    {"AirCharge64Plain", {.Charge = 64}, Stored(9, 0, 8)},
    {"AirFirstColour", {.Charge = 66}, Stored(24, 0, 8)},
    {"AirSecondColour", {.Charge = 136}, Stored(34, 0, 8)},
    {"AirIgnoresGroundCounters", {.Walking = true, .StepCount = 3, .IdleCount = 124}, Stored(9, 0, 8)},

    // Rounding of the frame's position: halves go to the even neighbour.
    {"HalfXRoundsDown", {.X = 2.5f, .OnGround = true}, DrawCall{3, 2, 50, false}},
    {"HalfXRoundsUp", {.X = 3.5f, .OnGround = true}, DrawCall{3, 4, 50, false}},
    {"HalfXMirroredOffset", {.X = 2.5f, .OnGround = true, .FacingRight = false, .ShootTime = 1}, DrawCall{10, -2, 50, true}},
    {"HalfYSlide", {.Y = 3.5f, .OnGround = true, .Sliding = true}, DrawCall{40, 106, 5, false}},
};

class DrawCharaPose : public FormDrawing, public testing::WithParamInterface<PoseCase> {};

// The whole list of draws is compared, so a state that draws its right picture twice, or a second
// one besides, fails as well.
TEST_P(DrawCharaPose, DrawsOnePatternForTheState)
{
    form.DrawChara(MakeChara(GetParam().State));
    // The condition tests whether the optional holds a call, not the call itself, so nullopt rows
    // go to the else branch.
    if (const std::optional<DrawCall>& expected = GetParam().Expected)
        EXPECT_EQ(draws, std::vector<DrawCall>{*expected});
    else
        EXPECT_TRUE(draws.empty());
}

// GoogleTest needs the names that the generator returns to be unique within the suite and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DrawCharaPose, testing::ValuesIn(kPoseCases), CaseName());

using DrawChara = FormDrawing;

TEST_F(DrawChara, PutsThePatternIntoTheBackSurface)
{
    // Standing and shooting: pattern 10 four pixels ahead; mirrored, its last column comes first.
    const platform::Surface& surface = form.DXDraw1->BackSurface();
    // The picture is 32 pixels square: its left edge is at 100 + 4 = 104 and its top at 50, so the
    // opposite corner is (135, 81). Checking both corners fixes place, size and direction
    // together.
    form.DrawChara(MakeChara({.OnGround = true, .ShootTime = 1}));
    EXPECT_EQ(surface.At(104, 50), SheetPixel(10, 0));
    EXPECT_EQ(surface.At(135, 81), SheetPixel(10, 31));

    // Facing left, four pixels ahead is 20 - 4 = 16, so this picture covers columns 16 to 47. That
    // is clear of the first one at 104 to 135, and both can share the surface.
    form.DrawChara(MakeChara({.X = 20.0f, .OnGround = true, .FacingRight = false, .ShootTime = 1}));
    EXPECT_EQ(surface.At(16, 50), SheetPixel(10, 31));
    EXPECT_EQ(surface.At(47, 81), SheetPixel(10, 0));
}

TEST_F(DrawChara, FindsTheListByCharacterNumber)
{
    // No list is named after character 2: nothing is drawn and nothing fails.
    const platform::Surface& surface = form.DXDraw1->BackSurface();
    // With character 1 this state would draw pattern 3 with its corner at (100, 50), which is why
    // that pixel is the one read below.
    form.DrawChara(MakeChara({.OnGround = true}, 2));
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(surface.At(100, 50), 0u);
}

}  // namespace
