/*
 * Plays the hero through the form's control step and checks his place, speed, ladder state and
 * shots after it. The Control fixture builds the form on the headless platform; Step writes one
 * set of controls into KeyD and runs CharaMove(0), so state carries over from one Step to the
 * next. Most tests first land the hero with Place, then feed steps and compare with literal rows,
 * with the walk, rise and flight helpers or with the shot table. The cases go from falling and
 * walking over the ladder to jump, slide and shots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/Unit1.h"
#include "platform/backends/headless/headless.h"
#include "shots/ShotTable.h"
#include "support/cases.h"
#include "support/rise.h"
#include "support/walk.h"

namespace {

// The controls of one step, as the control state holds them.
struct Controls {
    // -1 is left, 1 is right and 0 is neither.
    int AxisX = 0;
    int AxisY = 0;
    int Btn0 = 0;  // fire held
    int Btn1 = 0;  // jump held
    // Held and pressed are set independently, and Step derives neither from the other. A real
    // press needs both for one step, and the steps after it only the held one.
    int Push0 = 0;  // fire went down
    int Push1 = 0;  // jump went down
};

constexpr Controls Up{.AxisY = -1};
constexpr Controls Down{.AxisY = 1};
constexpr Controls FirePress{.Btn0 = 1, .Push0 = 1};
constexpr Controls FireHeld{.Btn0 = 1};

// The form with its scene set up (the real pictures loaded), driven one control step at a time.
class Control : public testing::Test {
protected:
    Control() : form(platform)
    {
        // The folder has to be known before ReadyPlay, which loads the pictures from it.
        form.BaseDir = TAVRIN_BINARY_DIR;
        form.ReadyPlay();
    }

    // Slot 0 is also the index Step passes to CharaMove, so changes made through this reference
    // act on the hero that is driven.
    TChara& Hero() { return *form.Charas[0]; }

    void Step(const Controls& c)
    {
        // All six fields are written every time, so a press from the step before cannot linger.
        TJoyKeyD& keys = *form.KeyD;
        keys.AxisX = c.AxisX;
        keys.AxisY = c.AxisY;
        keys.Btn0 = c.Btn0;
        keys.Btn1 = c.Btn1;
        keys.Push0 = c.Push0;
        keys.Push1 = c.Push1;
        form.CharaMove(0);
    }

    // Sets the hero up with its frame at (x, y) and lets it land there.
    void Place(float x, float y)
    {
        // The row must be one the hero can rest on, since he gets a single step to land: 161 puts
        // the feet at 161 + 31 = 192, the first block's top, and 193 puts them at 224, the
        // screen's bottom. Any other height fails the checks below.
        Hero().SetUp(1, 0, x, y, true);
        Step({});
        ASSERT_TRUE(Hero().OnGround);
        ASSERT_EQ(Hero().Y, y);
    }

    // Climbs from the first block up the ladder until the hero stands on the ladder's top.
    void ClimbToTheTop()
    {
        Place(100, 161);
        // Y < 100 keeps the loop from ending at once, because the hero already stands off the
        // ladder at 161. The climb takes 66 steps: one to grab, 64 to reach 96 and one to climb
        // out, so 80 leaves room.
        for (int step = 0; step < 80 && !(Hero().OnGround && !Hero().OnLadder && Hero().Y < 100); ++step) Step(Up);
        ASSERT_EQ(Hero().Y, 81.0f);
    }

    // Kind 255 marks a free slot.
    int LiveShots() const
    {
        return static_cast<int>(std::count_if(form.Guns.begin(), form.Guns.end(),
                                              [](const auto& gun) { return gun->Kind != 255; }));
    }

    // Declared before the form, so it is built first and outlives the form that holds on to it.
    platform::headless::HeadlessPlatform platform;
    TForm1 form;
};

TEST_F(Control, WithoutInputTheHeroFallsAndLandsInTheStepItsFallReachesTheBottom)
{
    // The loop stops one step short of the landing: landing early fails inside it, landing late
    // fails at the check after it.
    for (int step = 1; step < OpeningLandingStep(); ++step) {
        Step({});
        ASSERT_FALSE(Hero().OnGround);
    }
    Step({});
    EXPECT_TRUE(Hero().OnGround);
    EXPECT_EQ(Hero().Y, 193.0f);
    EXPECT_EQ(Hero().IdleCount, OpeningLandingStep()) << "counted in every step from the start";
}

TEST_F(Control, HorizontalInputPicksTheWalk)
{
    Place(50, 193);
    const int firstStep = chara_tuning::FirstStepPresses;
    for (int step = 1; step <= firstStep; ++step) Step({.AxisX = 1});
    EXPECT_EQ(Hero().X, WalkedX(firstStep, 50));
    // The first step past FirstStepPresses, where the first-step phase gives way to the steady
    // walk.
    Step({.AxisX = 1});
    EXPECT_EQ(Hero().X, WalkedX(firstStep + 1, 50));
    Step({.AxisX = -1});
    // The expected place is one step to the left, counted from where the walk to the right ended.
    const float turned = Walked(1, WalkedX(firstStep + 1, 50), -1);
    EXPECT_EQ(Hero().X, turned);
    EXPECT_FALSE(Hero().FacingRight);
    Step({});
    EXPECT_EQ(Hero().X, turned);
    EXPECT_EQ(Hero().StepCount, 0);
}

// --- The ladder ---

TEST_F(Control, ClimbsUpFromTheFirstBlockAndStepsOffAtTheTop)
{
    Place(100, 161);  // CenterX 115, inside the ladder's width
    Step(Up);
    // The grab puts the frame 9 columns left of the ladder: 112 - 9 = 103.
    EXPECT_EQ(Hero().X, 103.0f);
    EXPECT_TRUE(Hero().OnLadder);
    EXPECT_FALSE(Hero().GravityOn);
    EXPECT_FALSE(Hero().OnGround);
    EXPECT_EQ(Hero().Y, 160.0f);
    EXPECT_EQ(Hero().ClimbCount, 0) << "the grabbing step is no climbing step";

    // 64 steps, from 160 down to a last start at 97, which ends at 96. LadderTop follows the
    // height at the start of a step: the step from 101 ends at 100 with it still false, and the
    // step from 100 sets it.
    for (float startY = 160; startY > 96; --startY) {
        Step(Up);
        ASSERT_TRUE(Hero().OnLadder) << "from Y " << startY;
        ASSERT_EQ(Hero().Y, startY - 1);
        ASSERT_EQ(Hero().LadderTop, startY <= 100) << "from Y " << startY;
        ASSERT_EQ(Hero().X, 103.0f);
    }
    // The step that starts at Y 96 climbs out onto the ladder's top.
    ASSERT_EQ(Hero().Y, 96.0f);
    Step(Up);
    // 112 - 31: the feet rest on the ladder's top row.
    EXPECT_EQ(Hero().Y, 81.0f);
    EXPECT_TRUE(Hero().OnGround);
    EXPECT_FALSE(Hero().OnLadder);
    EXPECT_TRUE(Hero().GravityOn);
    EXPECT_EQ(Hero().VY, 0.0f);
    EXPECT_TRUE(Hero().LadderTop);
    // 64 steps on the ladder and the one that climbs out; the grab is not counted.
    EXPECT_EQ(Hero().ClimbCount, 65);
}

TEST_F(Control, UpOnTheLadderTopDoesNothing)
{
    ClimbToTheTop();
    // The body's top is now at 81 + 9 = 90, above the ladder's top row 112, so up finds nothing to
    // grab.
    for (int step = 0; step < 3; ++step) {
        Step(Up);
        EXPECT_EQ(Hero().Y, 81.0f);
        EXPECT_EQ(Hero().X, 103.0f);
        EXPECT_FALSE(Hero().OnLadder);
        EXPECT_TRUE(Hero().OnGround);
    }
}

TEST_F(Control, ClimbsDownFromTheTopOntoTheFirstBlock)
{
    ClimbToTheTop();
    Hero().SetX(100);  // anywhere with the centre inside the ladder's width
    Step({});
    ASSERT_EQ(Hero().CenterX, 115);

    Step(Down);
    EXPECT_EQ(Hero().X, 103.0f);
    EXPECT_TRUE(Hero().OnLadder);
    EXPECT_EQ(Hero().Y, 97.0f) << "snapped to 96 (the ladder's Top - 16), then one down";
    // 63 steps, from 97 to 160. The next one puts the feet on row 192, the top of the first block.
    for (float startY = 97; startY < 160; ++startY) {
        Step(Down);
        ASSERT_TRUE(Hero().OnLadder) << "from Y " << startY;
        ASSERT_EQ(Hero().Y, startY + 1);
    }
    Step(Down);
    EXPECT_EQ(Hero().Y, 161.0f);
    EXPECT_FALSE(Hero().OnLadder) << "the solid block below ends the climb";
    EXPECT_TRUE(Hero().OnGround);
    EXPECT_TRUE(Hero().GravityOn);
    // The climbing speed is still there after the landing and is cleared only by the next step.
    EXPECT_EQ(Hero().VY, 1.0f);

    Step(Down);
    EXPECT_EQ(Hero().Y, 161.0f);
    EXPECT_EQ(Hero().VY, 0.0f);
    EXPECT_FALSE(Hero().OnLadder) << "no ladder under the feet any more";
}

TEST_F(Control, AJumpRightAfterTheClimbDownTakesOffNormally)
{
    ClimbToTheTop();
    Step(Down);
    // Stops in the very step that leaves the ladder. One more step would clear the leftover VY of
    // 1, which is what this test needs at the take-off.
    for (int step = 0; step < 100 && Hero().OnLadder; ++step) Step(Down);
    ASSERT_EQ(Hero().Y, 161.0f);
    ASSERT_EQ(Hero().VY, 1.0f);
    Step({.Btn1 = 1, .Push1 = 1});
    // The same rise as a jump from a stand at 161, so the leftover speed adds nothing.
    EXPECT_EQ(Hero().Y, RiseAfter(1, 161).Y);
    EXPECT_EQ(Hero().VY, RiseAfter(1, 161).VY);
    for (int step = 0; step < 60 && !Hero().OnGround; ++step) Step({.Btn1 = 1});
    EXPECT_TRUE(Hero().OnGround);
    EXPECT_EQ(Hero().Y, 161.0f);
}

struct GrabCase {
    const char* Name;
    // Counts the step of the press too: 3 is one press and two held steps.
    int StepsInTheAir;
    bool Falling;
};

class GrabInTheAir : public Control, public testing::WithParamInterface<GrabCase> {};

// Up in front of the ladder stops a rise or a fall at once and climbs from there.
TEST_P(GrabInTheAir, StopsAndClimbs)
{
    Place(100, 161);
    Step({.Btn1 = 1, .Push1 = 1});
    for (int step = 1; step < GetParam().StepsInTheAir; ++step) Step({.Btn1 = 1});
    ASSERT_FALSE(Hero().OnGround);
    ASSERT_EQ(Hero().VY > 0, GetParam().Falling);

    const float y = Hero().Y;
    // Jump stays held, so that the stop comes from the grab and not from letting go of the button.
    // The climbing speed of -1 replaces the jump's speed in the same step.
    Step({.AxisY = -1, .Btn1 = 1});
    EXPECT_TRUE(Hero().OnLadder);
    EXPECT_FALSE(Hero().GravityOn);
    EXPECT_EQ(Hero().X, 103.0f);
    EXPECT_EQ(Hero().VY, -1.0f);
    EXPECT_EQ(Hero().Y, y - 1);
    Step({.AxisY = -1, .Btn1 = 1});
    EXPECT_EQ(Hero().Y, y - 2);
    Step({.Btn1 = 1});
    EXPECT_EQ(Hero().Y, y - 2) << "holds still without up or down";
    EXPECT_EQ(Hero().VY, 0.0f);
}

// With a jump speed of 5.0 and a gravity of 0.242 the rise lasts about 5.0 / 0.242 = 20.7 steps,
// so step 3 is still rising and step 22 already falls.
INSTANTIATE_TEST_SUITE_P(Air, GrabInTheAir,
                         testing::Values(GrabCase{"Rising", 3, false}, GrabCase{"Falling", 22, true}), CaseName());

struct CentreCase {
    const char* Name;
    float X;  // standing on the first block; the centre is X + 15
    bool Grabs;
};

class LadderWidth : public Control, public testing::WithParamInterface<CentreCase> {};

// The ladder's edge columns 112 and 127 do not count.
TEST_P(LadderWidth, HoldsOnlyACentreStrictlyInside)
{
    Place(GetParam().X, 161);
    Step(Up);
    EXPECT_EQ(Hero().OnLadder, GetParam().Grabs);
    EXPECT_EQ(Hero().X, GetParam().Grabs ? 103.0f : GetParam().X);
}

// The centres are 112, 113, 126 and 127: each edge column beside its nearest column inside.
INSTANTIATE_TEST_SUITE_P(Centres, LadderWidth,
                         testing::Values(CentreCase{"CentreOnTheLeftEdge", 97, false}, CentreCase{"JustInsideTheLeftEdge", 98, true}, CentreCase{"JustInsideTheRightEdge", 111, true},
                                         CentreCase{"CentreOnTheRightEdge", 112, false}), CaseName());

TEST_F(Control, AnInactiveLadderCannotBeGrabbed)
{
    Place(100, 161);
    // Slot 4 holds the ladder, the fifth entry of StageBlocks.
    form.Blocks[4]->SetActive(false);
    Step(Up);
    EXPECT_FALSE(Hero().OnLadder);
    EXPECT_EQ(Hero().X, 100.0f);
}

// Falling past the ladder's top row 112 with up held: the grab waits for the body's top to be
// strictly below it.
TEST_F(Control, UpGrabsOnceTheBodyTopIsInsideTheLadder)
{
    // The body's top starts at 102 + 9 = 111, one row above the ladder's top, so the first step
    // cannot grab yet.
    Hero().SetUp(1, 0, 103, 102, true);
    float startY = Hero().Y;
    for (int step = 0; step < 10 && !Hero().OnLadder; ++step) {
        // Kept from before the step, because the grab is judged on that height and the same step
        // then climbs one row.
        startY = Hero().Y;
        Step(Up);
        if (!Hero().OnLadder) {
            ASSERT_LE(startY + 9, 112.0f);
        }
    }
    ASSERT_TRUE(Hero().OnLadder);
    EXPECT_GT(startY + 9, 112.0f);
    // The fall's first height whose body top is past the row.
    int fell = 0;
    while (FlightAfter(fell, 102).Y + 9 <= 112.0f) ++fell;
    // The grab must come at the first height that allows it, not merely at a later one.
    EXPECT_EQ(startY, FlightAfter(fell, 102).Y);
}

struct DownGrabCase {
    const char* Name;
    float Y;
    float YAfter;
};

class DownGrabInTheAir : public Control, public testing::WithParamInterface<DownGrabCase> {};

// Down grabs a ladder whose rows hold the row under the feet; a grab above the ladder's body is
// placed 16 rows above its top.
TEST_P(DownGrabInTheAir, TakesTheLadderUnderTheFeet)
{
    Hero().SetUp(1, 0, 103, GetParam().Y, true);
    Step(Down);
    EXPECT_TRUE(Hero().OnLadder);
    EXPECT_FALSE(Hero().GravityOn);
    EXPECT_EQ(Hero().VY, 1.0f);
    EXPECT_EQ(Hero().Y, GetParam().YAfter);
}

// The row under the feet is Y + 33, so 79.5 gives 112.5, just inside the ladder. The first three
// heights are set to 112 - 16 = 96 and move one down to 97; 130.5 is below that row and only moves
// down by 1.
INSTANTIATE_TEST_SUITE_P(Heights, DownGrabInTheAir,
                         testing::Values(DownGrabCase{"AboveTheSnapRowFar", 79.5f, 97}, DownGrabCase{"AboveTheSnapRow", 90, 97},
                                         DownGrabCase{"OnTheSnapRow", 96, 97}, DownGrabCase{"BelowTheSnapRow", 130.5f, 131.5f}), CaseName());

TEST_F(Control, DownDoesNotGrabAboveTheLadder)
{
    // One row higher than the first case of DownGrabInTheAir, and just above the ladder's top row
    // 112.
    Hero().SetUp(1, 0, 103, 78.5f, true);  // the row under the feet is 111.5
    Step(Down);
    EXPECT_FALSE(Hero().OnLadder);
}

// With two ladders one above the other and a gap between, a body whose top is below the upper
// one's Bottom leaves it for the lower one's top.
TEST_F(Control, ALadderAboveTheBodyHoldsItNoLonger)
{
    // The upper ladder ends at row 100 and the lower one starts at 116. With Y at 100 the body's
    // top is at 109, in the gap, while the feet reach into the lower ladder.
    form.Blocks[4]->SetUp(112, 40, 127, 100, 1);
    form.Blocks[5]->SetUp(112, 116, 127, 191, 1);
    Hero().SetUp(1, 0, 103, 100, true);
    // The climbing state is set by hand, since neither ladder could be grabbed with up from here.
    // The step after it has no input, so the release does not depend on the controls.
    Hero().SetOnLadder(true);
    Hero().SetGravityOn(false);
    Step({});
    EXPECT_FALSE(Hero().OnLadder);
    EXPECT_TRUE(Hero().OnGround);
    EXPECT_EQ(Hero().Y, 85.0f) << "feet on the lower ladder's top row 116";
}

TEST_F(Control, ShootingInTheAirKeepsTheRise)
{
    Place(50, 193);
    Step({.Btn1 = 1, .Push1 = 1});
    Step({.Btn0 = 1, .Btn1 = 1, .Push0 = 1});
    EXPECT_EQ(Hero().VY, RiseAfter(2, 193).VY);
    EXPECT_EQ(Hero().Y, RiseAfter(2, 193).Y);
    // The shot leaves before the hero moves in that step, hence the rise after one step and not
    // two. The cast comes first so that the subtraction is done in double, as the shot holds it.
    EXPECT_EQ(form.Guns[0]->Y, double(RiseAfter(1, 193).Y) - chara_tuning::GunRaised) << "fired from where the first step left him";
}

TEST_F(Control, DownOnTheLadderWithJumpIsARefusedSlide)
{
    Place(100, 161);
    Step(Up);
    // The first up only grabs and moves one row; this one is a plain climbing step.
    Step(Up);
    ASSERT_TRUE(Hero().OnLadder);
    const float y = Hero().Y;
    Step({.AxisY = 1, .Btn1 = 1, .Push1 = 1});
    EXPECT_TRUE(Hero().OnLadder) << "the ladder is not let go";
    EXPECT_FALSE(Hero().GravityOn);
    EXPECT_FALSE(Hero().Sliding);
    EXPECT_EQ(Hero().Y, y + 1) << "climbs down instead";
}

TEST_F(Control, JumpOnTheLadderLetsGo)
{
    Place(100, 161);
    Step(Up);
    Step(Up);
    const float y = Hero().Y;
    // There is no jump off the ladder: the press only lets go, and the first step is that of a
    // fall from rest.
    Step({.Btn1 = 1, .Push1 = 1});
    EXPECT_FALSE(Hero().OnLadder);
    EXPECT_TRUE(Hero().GravityOn);
    EXPECT_EQ(Hero().VY, FlightAfter(1, y).VY) << "falls from where it was";
    EXPECT_EQ(Hero().Y, FlightAfter(1, y).Y);
}

// --- Jump and slide (how high a jump goes with the button, through this control: the jump
// facts of tests/support/jump_facts.h, played from scripts in tests/scenario/jump_test.cpp) ---

TEST_F(Control, JumpWithDownHeldSlides)
{
    Place(50, 193);
    Step({.AxisY = 1, .Btn1 = 1, .Push1 = 1});
    EXPECT_TRUE(Hero().Sliding);
    EXPECT_TRUE(Hero().OnGround);
    EXPECT_EQ(Hero().X, Slid(1, 50));
    // The step that starts the slide already uses up one of its steps: 20 - 1 = 19.
    EXPECT_EQ(Hero().SlideTime, chara_tuning::SlideSteps - 1);
}

// --- Shots ---

struct SpawnCase {
    const char* Name;
    int Charge;  // before a step without the fire button; 0 = press it instead
    bool FacingRight;
    bool InTheAir;
    int Kind;  // -1: nothing fired
    double X, Y, VX;
    // What the shot's FacingRight must hold. Only the charged kind takes the hero's facing; the
    // other two hold 1 even when fired to the left.
    int FacingArg;
};

class Spawn : public Control, public testing::WithParamInterface<SpawnCase> {};

// The expected places and speeds are read from the table, so retuning a shot does not break these
// cases; the numbers themselves are pinned by the design tests.
const TShotKind& Normal = ShotKinds[gkNormal];
const TShotKind& Medium = ShotKinds[gkMedium];
const TShotKind& Charged = ShotKinds[gkCharged];

TEST_P(Spawn, FiresFromTheHeroIntoTheFirstFreeSlot)
{
    const SpawnCase& c = GetParam();
    Place(100, 161);
    if (c.InTheAir) {
        // The jump only takes him off the ground; the height is then fixed at 140, which gives a
        // round expected shot row of 136.
        Step({.Btn1 = 1, .Push1 = 1});
        Hero().SetY(140);
    }
    Hero().SetFacingRight(c.FacingRight);
    // Slots 0 and 2 are taken: the shot goes to slot 1.
    form.Guns[0]->SetUp(1, 1, 10, 10, 4, 0, 1);
    form.Guns[2]->SetUp(2, 1, 10, 10, 0, 0, 1);
    // The hero's own count has to agree with the two slots filled by hand. With MaxShots at 3 it
    // leaves room for exactly one more shot.
    Hero().ShotCount = 2;

    if (c.Charge == 0) {
        Step(FirePress);
    } else {
        Hero().SetCharge(c.Charge);
        // No button held counts as the release, which is what fires a stored charge.
        Step({});
    }
    // A press leaves 1 + 1 = 2. A release clears the charge even when it was too low to fire.
    EXPECT_EQ(Hero().Charge, c.Charge == 0 ? 2 : 0);
    if (c.Kind < 0) {
        EXPECT_EQ(form.Guns[1]->Kind, 255);
        EXPECT_EQ(Hero().ShotCount, 2);
        EXPECT_EQ(Hero().ShootTime, 0);
        return;
    }
    const TGun& shot = *form.Guns[1];
    EXPECT_EQ(shot.Kind, c.Kind);
    EXPECT_EQ(shot.FacingRight, c.FacingArg);
    EXPECT_EQ(shot.X, c.X);
    EXPECT_EQ(shot.Y, c.Y);
    EXPECT_EQ(shot.VX, c.VX);
    // EXPECT_EQ takes -0.0 for 0.0, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(shot.VX), std::signbit(c.VX)) << "a still shot has no negative zero";
    EXPECT_EQ(shot.VY, 0.0);
    EXPECT_EQ(shot.Owner, 1);
    EXPECT_EQ(Hero().ShotCount, 3);
    EXPECT_EQ(Hero().ShootTime, 15) << "16 when accepted, one off in this step's Move";
    EXPECT_EQ(LiveShots(), 3);
}

// The pairs 64 and 65, 128 and 129 show that a charge must be strictly above MediumCharge or
// FullCharge to count.
INSTANTIATE_TEST_SUITE_P(
    Table, Spawn,
    // The hero stands at X 100; in the air his gun is raised from 140. Place and speed are the
    // shot table's (shots/ShotTable.h).
    testing::Values(SpawnCase{"NormalRight", 0, true, false, 0, 100 + Normal.SpawnRight, 161, Normal.SpeedRight, 1},
                    SpawnCase{"NormalLeft", 0, false, false, 0, 100 + Normal.SpawnLeft, 161, Normal.SpeedLeft, 1},
                    SpawnCase{"NormalInTheAir", 0, true, true, 0, 100 + Normal.SpawnRight, 140 - chara_tuning::GunRaised,
                              Normal.SpeedRight, 1},
                    SpawnCase{"Charge64", 64, true, false, -1, 0, 0, 0, 0},
                    SpawnCase{"Charge65Right", 65, true, false, 1, 100 + Medium.SpawnRight, 161, Medium.SpeedRight, 1},
                    SpawnCase{"Charge128Left", 128, false, false, 1, 100 + Medium.SpawnLeft, 161, Medium.SpeedLeft, 1},
                    SpawnCase{"Charge129Right", 129, true, false, 2, 100 + Charged.SpawnRight, 161, Charged.SpeedRight, 1},
                    SpawnCase{"Charge129Left", 129, false, false, 2, 100 + Charged.SpawnLeft, 161, Charged.SpeedLeft, 0},
                    SpawnCase{"ChargedInTheAir", 200, false, true, 2, 100 + Charged.SpawnLeft, 140 - chara_tuning::GunRaised,
                              Charged.SpeedLeft, 0}), CaseName());

TEST_F(Control, ShotStartsWhereTheFirstStepNudgedTheHero)
{
    Place(50, 193);
    for (int step = 0; step < 3; ++step) Step({.AxisX = 1});
    // The fourth step is the one that nudges by 1 (FirstStepNudgeAt), and the shot already starts
    // from the nudged place.
    Step({.AxisX = 1, .Btn0 = 1, .Push0 = 1});
    EXPECT_EQ(form.Guns[0]->X, 71.0);  // 50 + 1 + 20
}

TEST_F(Control, ShotStartsWhereTheLadderGrabSnappedTheHero)
{
    Place(100, 161);
    // Up and fire in one step: the grab is taken before the shot, which would otherwise start at
    // 100 + 20.
    Step({.AxisY = -1, .Btn0 = 1, .Push0 = 1});
    EXPECT_EQ(form.Guns[0]->X, 123.0);  // 103 + 20
    EXPECT_EQ(form.Guns[0]->Y, 157.0);  // 161 - 4 on a ladder
    EXPECT_EQ(Hero().Y, 161.0f) << "stopped to shoot in the step it grabbed";
}

TEST_F(Control, ShootingOnTheLadderTurnsAndHoldsStill)
{
    Place(100, 161);
    for (int step = 0; step < 10; ++step) Step(Up);
    ASSERT_TRUE(Hero().OnLadder);
    ASSERT_TRUE(Hero().FacingRight);
    ASSERT_GT(Hero().ClimbCount, 0);
    const float y = Hero().Y;

    // Left turns him although he is on the ladder, and the climb count goes to 0 for this side; a
    // turn to the right sets 8. Up is held throughout, so only the shot keeps him still.
    Step({.AxisX = -1, .AxisY = -1, .Btn0 = 1, .Push0 = 1});
    EXPECT_FALSE(Hero().FacingRight);
    EXPECT_EQ(Hero().ClimbCount, 0);
    EXPECT_EQ(Hero().VY, 0.0f);
    EXPECT_EQ(Hero().Y, y);
    const TGun& shot = *form.Guns[0];
    EXPECT_EQ(shot.Kind, 0);
    EXPECT_EQ(shot.X, 103.0 + Normal.SpawnLeft);
    EXPECT_EQ(shot.Y, double(y) - chara_tuning::GunRaised);
    EXPECT_EQ(shot.VX, Normal.SpeedLeft);

    // The shot's own step leaves 15 on the timer, and each of these steps takes one off.
    for (int step = 1; step <= 15; ++step) {
        Step({.AxisX = -1, .AxisY = -1, .Btn0 = 1});
        ASSERT_EQ(Hero().Y, y) << "still in the step " << step << " after the shot";
        ASSERT_TRUE(Hero().OnLadder);
    }
    // This also lets go of fire. The charge is 2 + 15 = 17 by then, too low for a shot that would
    // start the timer again.
    Step(Up);
    EXPECT_EQ(Hero().Y, y - 1) << "climbs again once the timer has run out";
}

TEST_F(Control, TurningOnTheLadderToTheRightSetsTheClimbCount)
{
    Place(100, 161);
    for (int step = 0; step < 3; ++step) Step(Up);
    // Turned by hand, so that right in the next step is a real change of side.
    Hero().SetFacingRight(false);
    Step({.AxisX = 1, .Btn0 = 1, .Push0 = 1});
    EXPECT_TRUE(Hero().FacingRight);
    EXPECT_EQ(Hero().ClimbCount, 8);
    EXPECT_EQ(form.Guns[0]->X, 123.0);
}

TEST_F(Control, WhileShootingTheLadderCannotBeGrabbed)
{
    Place(100, 161);
    Step(FirePress);
    for (int step = 1; step <= 15; ++step) {
        // Up is held all along, so the grab is refused by the running shot timer and not for want
        // of input.
        Step({.AxisY = -1, .Btn0 = 1});
        ASSERT_FALSE(Hero().OnLadder) << "step " << step;
    }
    Step(Up);
    EXPECT_TRUE(Hero().OnLadder);
}

TEST_F(Control, FireWithThreeShotsInFlightStillCharges)
{
    Place(50, 193);
    // Only the count is raised and no slot is filled, which is why no live shot is found below.
    Hero().ShotCount = 3;
    Step(FirePress);
    EXPECT_EQ(Hero().Charge, 1) << "the refused press does not set 1";
    EXPECT_EQ(LiveShots(), 0);
    // 1 + 69 = 70, above the 64 a medium shot needs.
    for (int step = 0; step < 69; ++step) Step(FireHeld);
    EXPECT_EQ(Hero().Charge, 70);
    // Takes the count from 3 to 2; the release then fires and brings it back to 3.
    Hero().ShotDone();
    Step({});
    EXPECT_EQ(form.Guns[0]->Kind, 1) << "a medium shot once a slot in flight is free again";
    EXPECT_EQ(Hero().ShotCount, 3);
    EXPECT_EQ(Hero().Charge, 0);
}

TEST_F(Control, ReleaseWhileSlidingFiresNothingAndClears)
{
    Place(50, 193);
    // No press here: holding the button charges by itself, from 0 to 100, without a first normal
    // shot.
    for (int step = 0; step < 100; ++step) Step(FireHeld);
    ASSERT_EQ(Hero().Charge, 100);
    Step({.AxisY = 1, .Btn0 = 1, .Push1 = 1});
    ASSERT_TRUE(Hero().Sliding);
    // Fire is let go during the slide. The charge is well above 64, so it is the slide that stops
    // the shot.
    Step({});
    EXPECT_EQ(LiveShots(), 0);
    EXPECT_EQ(Hero().Charge, 0);
    EXPECT_EQ(Hero().ShotCount, 0);
}

TEST_F(Control, ChargeTimeline)
{
    Place(50, 193);
    Step(FirePress);
    EXPECT_EQ(Hero().Charge, 2) << "the accepted press sets 1, the held button adds 1";
    // 2 + 254 = 256, one past ChargeCycleTop: the limit is checked before the step's own + 1, so
    // 256 can be seen.
    for (int step = 0; step < 254; ++step) Step(FireHeld);
    EXPECT_EQ(Hero().Charge, 256);
    Step(FireHeld);
    EXPECT_EQ(Hero().Charge, 128) << "above 255 drops to 127, then + 1";
    Step(FireHeld);
    EXPECT_EQ(Hero().Charge, 129);
    Step({});
    // Slot 1, because the normal shot of the opening press still fills slot 0. The release at 129
    // is just above FullCharge.
    EXPECT_EQ(form.Guns[1]->Kind, 2);
    EXPECT_EQ(Hero().Charge, 0);
}

}  // namespace
