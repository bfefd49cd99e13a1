#include <gtest/gtest.h>

#include "scenario.h"
#include "support/cases.h"

namespace {

// Fire pressed in the frame after the landing (a normal shot, long gone by the release) and held:
// the press step ends with Charge 2 and each held step adds 1, so letting go after n held
// frames sees Charge n + 1.
const long Press = route::Landed() + 1;

struct ReleaseCase {
    const char* Name;
    int Charge;  // when the button is let go
    int Kind;    // of the shot fired on release; -1 for none
};


class ReleaseAt : public testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleaseAt, FiresByTheChargeLevel)
{
    const ReleaseCase& c = GetParam();
    const long held = c.Charge - 1;
    Played p(route::OnFloor() + std::to_string(held) + " z\n3\n");
    const long release = Press + held;
    ASSERT_EQ(p.Hero(release - 1).Charge, c.Charge);
    ASSERT_TRUE(p[release - 1].Shots.empty());

    const FrameState& frame = p[release];
    EXPECT_EQ(frame.Hero.Charge, 0);
    if (c.Kind < 0) {
        EXPECT_TRUE(frame.Shots.empty());
        EXPECT_EQ(frame.Hero.ShootTime, 0);
        EXPECT_EQ(frame.Hero.ShotCount, 0);
        return;
    }
    ASSERT_EQ(frame.Shots.size(), 1u);
    const TGun& gun = frame.Shots[0].second;
    EXPECT_EQ(gun.Kind, c.Kind);
    EXPECT_EQ(gun.X, 50 + 19.0);
    EXPECT_EQ(gun.Y, 193.0);
    EXPECT_EQ(frame.Hero.ShootTime, 15) << "accepted in this step";
    EXPECT_EQ(frame.Hero.ShotCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, ReleaseAt,
                         testing::Values(ReleaseCase{"Charge64", 64, -1}, ReleaseCase{"Charge65", 65, 1}, ReleaseCase{"Charge128", 128, 1},
                                         ReleaseCase{"Charge129", 129, 2}),
                         CaseName());

TEST(Charge, HeldPast256DropsTo128AndClimbsAgain)
{
    Played p(route::OnFloor() + "260 z\n1\n");
    EXPECT_EQ(p.Hero(Press).Charge, 2);
    EXPECT_EQ(p.Hero(Press + 254).Charge, 256);
    EXPECT_EQ(p.Hero(Press + 255).Charge, 128);
    EXPECT_EQ(p.Hero(Press + 256).Charge, 129);
    for (long f = Press; f < Press + 259; ++f) {
        EXPECT_LE(p.Hero(f).Charge, 256) << "frame " << f;
        EXPECT_EQ(p.Hero(f + 1).Charge, p.Hero(f).Charge == 256 ? 128 : p.Hero(f).Charge + 1) << "frame " << f;
    }
    ASSERT_EQ(p[p.Count()].Shots.size(), 1u);
    EXPECT_EQ(p[p.Count()].Shots[0].second.Kind, 2) << "the release after the drop still fires a charged shot";
}

TEST(Charge, APressRefusedWithThreeShotsInFlightStillCharges)
{
    // Three quick shots a frame apart, then a fourth press held for 70 frames.
    const std::string threeShots = route::OnFloor() + "1 z\n1\n1 z\n1\n1 z\n1\n";
    Played p(threeShots + "70 z\n2\n");
    const long Refused = FrameCount(threeShots) + 1, Release = Refused + 70;
    ASSERT_EQ(p.Hero(Refused - 1).ShotCount, 3);
    ASSERT_EQ(p.Hero(Refused - 1).Charge, 0);

    const FrameState& refused = p[Refused];
    EXPECT_EQ(refused.Input.Push0, 1);
    EXPECT_EQ(refused.Hero.Charge, 1) << "one behind an accepted press, which ends its step at 2";
    EXPECT_EQ(refused.Hero.ShotCount, 3);
    EXPECT_EQ(refused.Hero.ShootTime, p.Hero(Refused - 1).ShootTime - 1) << "the timer was not restarted";
    EXPECT_EQ(refused.Shots.size(), 3u);

    for (long f = Refused + 1; f < Release; ++f)
        EXPECT_EQ(p.Hero(f).Charge, p.Hero(f - 1).Charge + 1) << "frame " << f;
    ASSERT_EQ(p.Hero(Release - 1).Charge, 70);
    ASSERT_EQ(p.Hero(Release - 1).ShotCount, 0) << "all three have left the screen by now";

    const FrameState& released = p[Release];
    ASSERT_EQ(released.Shots.size(), 1u);
    EXPECT_EQ(released.Shots[0].second.Kind, 1);
    EXPECT_EQ(released.Hero.ShotCount, 1);
    EXPECT_EQ(released.Hero.Charge, 0);
}

TEST(Charge, LettingGoWhileSlidingFiresNothingAndClearsIt)
{
    // Facing left after the landing, fire held from the next frame, a slide 70 frames on, let go
    // 4 frames into it.
    const std::string sliding = route::OnFloor() + "1 left\n70 z\n1 z down x\n3 z\n";
    Played p(sliding + "3\n");
    const long Release = FrameCount(sliding) + 1;
    ASSERT_TRUE(p.Hero(Release - 1).Sliding);
    ASSERT_GT(p.Hero(Release - 1).Charge, 64);
    ASSERT_TRUE(p[Release - 1].Shots.empty());

    const FrameState& released = p[Release];
    EXPECT_EQ(released.Input.Release0, 1);
    EXPECT_TRUE(released.Hero.Sliding);
    EXPECT_EQ(released.Hero.Charge, 0);
    EXPECT_EQ(released.Hero.ShootTime, 0);
    EXPECT_EQ(released.Hero.ShotCount, 0);
    EXPECT_TRUE(released.Shots.empty());
}

}  // namespace
