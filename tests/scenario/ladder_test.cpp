#include <gtest/gtest.h>

#include <algorithm>

#include "scenario.h"
#include "chara/CharaTuning.h"
#include "shots/ShotTable.h"
#include "support/cases.h"
#include "support/jump_facts.h"
#include "support/walk.h"

namespace {

// Standing on the first block with his centre inside the ladder's width.
const std::string& BelowTheLadder = route::BelowTheLadder();
const long FirstUp = FrameCount(BelowTheLadder) + 1;

TEST(Ladder, ClimbedUpFromTheFirstBlockStepsOffOntoItsTop)
{
    Played p(route::OnLadderTop());
    ASSERT_EQ(p.Hero(FirstUp - 1).Y, 161.0f);

    const TChara& grabbed = p.Hero(FirstUp);
    EXPECT_EQ(grabbed.X, 103.0f);
    EXPECT_EQ(grabbed.Y, 160.0f);
    EXPECT_EQ(grabbed.VX, 0.0f);
    EXPECT_TRUE(grabbed.OnLadder);
    EXPECT_FALSE(grabbed.GravityOn);
    EXPECT_FALSE(grabbed.OnGround);

    // Up to the step that starts with Y = 96 the hero climbs one pixel per step; the ladder-top
    // picture is chosen from the height the step starts at.
    long f = FirstUp + 1;
    for (; p.Hero(f - 1).Y > 96.0f; ++f) {
        const TChara& hero = p.Hero(f);
        EXPECT_EQ(hero.Y, p.Hero(f - 1).Y - 1) << "frame " << f;
        EXPECT_EQ(hero.X, 103.0f) << "frame " << f;
        EXPECT_TRUE(hero.OnLadder) << "frame " << f;
        EXPECT_EQ(hero.LadderTop, p.Hero(f - 1).Y <= 100.0f) << "frame " << f;
    }
    ASSERT_EQ(f, FrameCount(route::OnLadderTop()));
    const TChara& off = p.Hero(f);
    EXPECT_EQ(off.Y, 81.0f);
    EXPECT_EQ(off.VY, 0.0f);
    EXPECT_TRUE(off.OnGround);
    EXPECT_FALSE(off.OnLadder);
    EXPECT_TRUE(off.GravityOn);
}

TEST(Ladder, UpOnItsTopDoesNothing)
{
    Played p(route::OnLadderTop() + "20 up\n");
    for (long f = FrameCount(route::OnLadderTop()) + 1; f <= p.Count(); ++f) {
        const TChara& hero = p.Hero(f);
        EXPECT_EQ(hero.X, 103.0f) << "frame " << f;
        EXPECT_EQ(hero.Y, 81.0f) << "frame " << f;
        EXPECT_EQ(hero.VY, 0.0f) << "frame " << f;
        EXPECT_FALSE(hero.OnLadder) << "frame " << f;
        EXPECT_TRUE(hero.OnGround) << "frame " << f;
    }
}

TEST(Ladder, ItsTopCarriesAWalkAlongTheLedge)
{
    // Left onto the left block alone (X below 88), then right across the ladder's top (X 103
    // to 104, where only the ladder is under the feet) onto the right block alone (X above 119).
    Played p(route::OnLadderTop() + "20 left\n40 right\n");
    bool leftBlockOnly = false, ladderOnly = false, rightBlockOnly = false;
    for (long f = FrameCount(route::OnLadderTop()) + 1; f <= p.Count(); ++f) {
        const TChara& hero = p.Hero(f);
        EXPECT_EQ(hero.Y, 81.0f) << "frame " << f;
        EXPECT_TRUE(hero.OnGround) << "frame " << f;
        leftBlockOnly |= hero.X < 88;
        ladderOnly |= hero.X >= 103 && hero.X <= 104;
        rightBlockOnly |= hero.X > 119;
    }
    EXPECT_TRUE(leftBlockOnly);
    EXPECT_TRUE(ladderOnly);
    EXPECT_TRUE(rightBlockOnly);
}

// The ladder block is a platform from above only.
TEST(LadderBlock, CatchesAFallOntoItsTop)
{
    // A held jump from the ladder's top, where nothing but the ladder is under the feet.
    const long press = FrameCount(route::OnLadderTop()) + 1;
    Played p(route::OnLadderTop() + HeldJump());
    const long landed = p.FirstFrame([](const TChara& h) { return h.OnGround; }, press);
    ASSERT_NE(landed, 0);
    EXPECT_GT(landed, press + 1) << "a whole jump in the air first";
    for (long f = press; f < landed; ++f) EXPECT_LT(p.Hero(f).Y, 81.0f) << "frame " << f;
    for (long f = press; f <= p.Count(); ++f) EXPECT_EQ(p.Hero(f).X, 103.0f) << "frame " << f;
    EXPECT_GT(p.Hero(landed - 1).VY, 0.0f);
    EXPECT_EQ(p.Hero(landed).Y, 81.0f);
    EXPECT_EQ(p.Hero(landed).VY, 0.0f);
    EXPECT_FALSE(p.Hero(landed).OnLadder);
}

TEST(LadderBlock, LetsAWalkPassThroughItsSide)
{
    // From X = 150 on the first block leftwards across the ladder's column (X 88 to 119).
    const std::string at150 = route::WalkedTo(route::OnFirstBlock(), 150);
    // On to X = 75, still on the block.
    Played p(at150 + std::to_string(static_cast<int>(75 / chara_tuning::WalkSpeed)) + " left\n");
    const long from = FrameCount(at150);
    ASSERT_EQ(p.Hero(from).X, 150.0f);
    for (long f = from + 1; f <= p.Count(); ++f) {
        EXPECT_EQ(p.Hero(f).X, Walked(1, p.Hero(f - 1).X, -1)) << "frame " << f;
        EXPECT_FALSE(p.Hero(f).HitWall) << "frame " << f;
        EXPECT_EQ(p.Hero(f).Y, 161.0f) << "frame " << f;
    }
    EXPECT_LT(p.Hero(p.Count()).X, 88.0f);
}

// Down from the ladder's top to the first block, then either nothing or a jump in the next step.
class ClimbDown : public testing::TestWithParam<bool> {};

// The climb down starts in the frame after the route's, at Y = 97, and ends on the first block,
// one pixel a step.
const long FirstDown = FrameCount(route::OnLadderTop()) + 1;
const long Bottom = FirstDown + (161 - 97);

TEST_P(ClimbDown, FromTheTopEndsOnTheFirstBlock)
{
    const bool jumpNext = GetParam();
    Played p(route::OnLadderTop() + std::to_string(Bottom - FirstDown + 1) + " down\n" + (jumpNext ? HeldJump() : "5\n"));

    // Placed at Y = 96 and moved down one pixel in the same step.
    const TChara& grabbed = p.Hero(FirstDown);
    EXPECT_EQ(grabbed.X, 103.0f);
    EXPECT_EQ(grabbed.Y, 97.0f);
    EXPECT_EQ(grabbed.VY, 1.0f);
    EXPECT_TRUE(grabbed.OnLadder);
    EXPECT_FALSE(grabbed.OnGround);
    for (long f = FirstDown + 1; f < Bottom; ++f) {
        EXPECT_EQ(p.Hero(f).Y, p.Hero(f - 1).Y + 1) << "frame " << f;
        EXPECT_TRUE(p.Hero(f).OnLadder) << "frame " << f;
    }

    const TChara& down = p.Hero(Bottom);
    EXPECT_EQ(down.Y, 161.0f);
    EXPECT_FALSE(down.OnLadder);
    EXPECT_TRUE(down.OnGround);
    EXPECT_TRUE(down.GravityOn);
    EXPECT_EQ(down.VY, 1.0f) << "the climb's speed is left in VY";

    const TChara& next = p.Hero(Bottom + 1);
    if (!jumpNext) {
        EXPECT_EQ(next.Y, 161.0f);
        EXPECT_EQ(next.VY, 0.0f);
        EXPECT_TRUE(next.OnGround);
        return;
    }
    // A normal take-off, up through the ladder block (it is no ceiling), and back down.
    EXPECT_EQ(next.VY, RiseAfter(1, 161).VY);
    EXPECT_FALSE(next.OnGround);
    float top = next.Y;
    for (long f = Bottom + 1; f <= p.Count(); ++f) top = std::min(top, p.Hero(f).Y);
    EXPECT_EQ(top, ArcOf(JumpSteps, 161, 161).TopY);
    EXPECT_EQ(p.Hero(p.Count()).Y, 161.0f);
    EXPECT_TRUE(p.Hero(p.Count()).OnGround);
}

INSTANTIATE_TEST_SUITE_P(Ladder, ClimbDown, testing::Bool(),
                         [](const auto& info) { return info.param ? "ThenJump" : "ThenStand"; });

// Up pressed in the air with the body in front of the ladder grabs it in that step.
struct GrabCase {
    const char* Name;
    std::string (*Before)();
    bool Rising;
    std::string Grab;
};

// Jumped from below the ladder, just past the jump's top.
std::string FallingFromTheJumpsTop()
{
    return route::Kept("FallingFromTheJumpsTop",
                       Steer(route::BelowTheLadder()).Until("x", [](const TChara& h) { return h.VY > 0; }, "fall"));
}

class GrabInTheAir : public testing::TestWithParam<GrabCase> {};

TEST_P(GrabInTheAir, StopsTheJumpAndClimbs)
{
    const GrabCase& c = GetParam();
    const std::string jumped = c.Before();
    Played p(jumped + c.Grab);
    const long grab = FrameCount(jumped) + 1;
    const TChara& before = p.Hero(grab - 1);
    ASSERT_FALSE(before.OnGround);
    ASSERT_FALSE(before.OnLadder);
    ASSERT_EQ(before.VY < 0, c.Rising);

    const TChara& grabbed = p.Hero(grab);
    EXPECT_TRUE(grabbed.OnLadder);
    EXPECT_FALSE(grabbed.GravityOn);
    EXPECT_EQ(grabbed.X, 103.0f);
    EXPECT_EQ(grabbed.VY, -1.0f);
    EXPECT_EQ(grabbed.Y, before.Y - 1);
    for (long f = grab + 1; f <= p.Count(); ++f) {
        EXPECT_EQ(p.Hero(f).Y, p.Hero(f - 1).Y - 1) << "frame " << f;
        EXPECT_TRUE(p.Hero(f).OnLadder) << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Ladder, GrabInTheAir,
                         testing::Values(GrabCase{"Rising", [] { return route::BelowTheLadder() + "6 x\n"; }, true, "5 up x\n"},
                                         GrabCase{"Falling", FallingFromTheJumpsTop, false, "5 up\n"}), CaseName());

// The jump button on the ladder lets go, unless down is held: then it asks for a slide, which a
// climbing hero is refused.
TEST(Ladder, JumpLetsGoButDownWithJumpHoldsOn)
{
    const std::string climbing = BelowTheLadder + "20 up\n";
    const long press = FrameCount(climbing) + 1;

    Played jump(climbing + "1 x\n3\n");
    const TChara& before = jump.Hero(press - 1);
    ASSERT_TRUE(before.OnLadder);
    const TChara& let = jump.Hero(press);
    EXPECT_FALSE(let.OnLadder);
    EXPECT_TRUE(let.GravityOn);
    EXPECT_FLOAT_EQ(let.VY, FlightAfter(1, before.Y).VY) << "falls from a standstill";
    EXPECT_FLOAT_EQ(let.Y, FlightAfter(1, before.Y).Y);

    Played slide(climbing + "1 down x\n3\n");
    const TChara& held = slide.Hero(press);
    EXPECT_TRUE(held.OnLadder);
    EXPECT_FALSE(held.Sliding);
    EXPECT_FALSE(held.GravityOn);
    EXPECT_EQ(held.Y, before.Y + 1) << "climbs down instead";
}

TEST(Ladder, ShootingFacingLeftTurnsStopsAndHoldsStillWhileTheTimerRuns)
{
    const std::string climbing = BelowTheLadder + "20 up\n";
    const long shot = FrameCount(climbing) + 1;
    Played p(climbing + "1 up left z\n20 up\n");
    const TChara& before = p.Hero(shot - 1);
    ASSERT_TRUE(before.OnLadder);
    ASSERT_TRUE(before.FacingRight);
    ASSERT_GT(before.ClimbCount, 0);

    const TChara& hero = p.Hero(shot);
    EXPECT_FALSE(hero.FacingRight);
    EXPECT_EQ(hero.ClimbCount, 0);
    EXPECT_EQ(hero.VY, 0.0f);
    EXPECT_EQ(hero.Y, before.Y);
    ASSERT_EQ(p[shot].Shots.size(), 1u);
    const TGun& gun = p[shot].Shots[0].second;
    EXPECT_EQ(gun.Kind, 0);
    EXPECT_EQ(gun.X, before.X + ShotKinds[gkNormal].SpawnLeft);
    EXPECT_EQ(gun.Y, before.Y - chara_tuning::GunRaised);
    EXPECT_EQ(gun.VX, ShotKinds[gkNormal].SpeedLeft);

    // Up is held all along: the ladder logic is skipped for the 15 steps that follow.
    for (long f = shot + 1; f <= shot + 15; ++f) {
        EXPECT_EQ(p.Hero(f).Y, before.Y) << "frame " << f;
        EXPECT_EQ(p.Hero(f).VY, 0.0f) << "frame " << f;
        EXPECT_TRUE(p.Hero(f).OnLadder) << "frame " << f;
    }
    EXPECT_EQ(p.Hero(shot + 16).Y, before.Y - 1) << "climbs again once the timer has run out";
}

}  // namespace
