#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "platform/scene.h"
#include "scenario.h"
#include "shots/ShotTable.h"
#include "support/cases.h"

namespace {

bool Drawn(const FrameState& frame, int pattern)
{
    return std::any_of(frame.Draws.begin(), frame.Draws.end(),
                       [pattern](const replay::DrawRecord& d) { return d.Pattern == pattern; });
}

TEST(NormalShot, FiredRightFlies4PixelsPerStepUntilItLeavesTheScreen)
{
    Played p(route::OnFloor() + "1 z\n50\n");
    const TShotKind& normal = ShotKinds[gkNormal];
    // Fired from X 70; gone in the first step its hit box's centre less its half size passes the
    // screen's right edge.
    const long Fired = route::Landed() + 1;
    long Gone = Fired;
    while (70.0 + normal.SpeedRight * (Gone - Fired) + (normal.HitBox.Left + normal.HitBox.Right) / 2 - normal.HalfSize
           <= platform::SceneWidth)
        ++Gone;
    ASSERT_EQ(p[Fired].Shots.size(), 1u);
    const TGun& first = p[Fired].Shots[0].second;
    EXPECT_EQ(p[Fired].Shots[0].first, 0);
    EXPECT_EQ(first.Kind, 0);
    EXPECT_EQ(first.Owner, 1);
    EXPECT_EQ(first.FacingRight, 1);
    EXPECT_EQ(first.X, 70.0);
    EXPECT_EQ(first.Y, 193.0);
    EXPECT_EQ(first.VX, normal.SpeedRight);
    EXPECT_EQ(p.Hero(Fired).ShotCount, 1);

    for (long f = Fired; f < Gone; ++f) {
        ASSERT_EQ(p[f].Shots.size(), 1u) << "frame " << f;
        EXPECT_EQ(p[f].Shots[0].second.X, 70.0 + normal.SpeedRight * (f - Fired)) << "frame " << f;
        EXPECT_EQ(p.Hero(f).ShotCount, 1) << "frame " << f;
        EXPECT_TRUE(Drawn(p[f], 29)) << "frame " << f;
    }
    EXPECT_TRUE(p[Gone].Shots.empty());
    EXPECT_EQ(p.Hero(Gone).ShotCount, 0);
    EXPECT_FALSE(Drawn(p[Gone], 29));
}

TEST(NormalShot, FiredLeftStillFacesRightAndIsDrawnAsStored)
{
    Played p(route::OnFloor() + "1 left z\n10\n");
    const long Fired = route::Landed() + 1;
    for (long f = Fired; f <= p.Count(); ++f) {
        ASSERT_EQ(p[f].Shots.size(), 1u) << "frame " << f;
        const TGun& gun = p[f].Shots[0].second;
        EXPECT_EQ(gun.FacingRight, 1) << "frame " << f;
        EXPECT_EQ(gun.X, 32.0 + ShotKinds[gkNormal].SpeedLeft * (f - Fired)) << "frame " << f;
        ASSERT_FALSE(p[f].Draws.empty());
        EXPECT_EQ(p[f].Draws[0].Pattern, 29);
        EXPECT_FALSE(p[f].Draws[0].Mirrored) << "frame " << f;
    }
}

// The off-screen test at its limits: a normal shot stays while its CenterX - HalfSize is 256 at
// most on the right and its CenterX + HalfSize is 0 at least on the left. On the left the centre
// of edges with a negative sum truncates toward zero.
struct EdgeCase {
    const char* Name;
    bool Right;
    int Edge;  // CenterX - HalfSize on the right, CenterX + HalfSize on the left
    bool Stays;
};

// A normal shot that meets the case's edge exactly in some frame. Where it does depends on the
// shot's speed, so the spot it is fired from is looked for: the hero walks towards the edge for 0
// to 24 frames first (his first step and his walk stop on whole and half pixels), then fires.
struct EdgeShot {
    Played Run;
    long Fired = 0;
    long Frame = 0;  // the frame the shot's edge is the case's
};

std::optional<EdgeShot> ShotAtTheEdge(const EdgeCase& c)
{
    const std::string towards = c.Right ? "right" : "left";
    for (int walked = 0; walked <= 24; ++walked) {
        const std::string before = route::OnFloor() + (walked > 0 ? std::to_string(walked) + " " + towards + "\n" : "");
        const long fired = FrameCount(before) + 1;
        EdgeShot shot{Played(before + "1 " + towards + " z\n" + std::to_string(platform::SceneWidth) + "\n"), fired, 0};
        for (long f = fired + 1; f <= shot.Run.Count() && shot.Run[f - 1].Pool[0].Kind != gkFreeSlot; ++f) {
            const TGun& gun = shot.Run[f].Pool[0];
            if ((c.Right ? gun.CenterX - gun.HalfSize : gun.CenterX + gun.HalfSize) == c.Edge) {
                shot.Frame = f;
                return shot;
            }
        }
    }
    return std::nullopt;
}

class OffScreen : public testing::TestWithParam<EdgeCase> {};

TEST_P(OffScreen, FreesTheShotOnlyPastTheEdge)
{
    const EdgeCase& c = GetParam();
    const std::optional<EdgeShot> shot = ShotAtTheEdge(c);
    ASSERT_TRUE(shot) << "no spot on the floor fires a normal shot whose edge is ever " << c.Edge;
    const Played& p = shot->Run;
    const long frame = shot->Frame;
    const TShotKind& normal = ShotKinds[gkNormal];
    const TGun& gun = p[frame].Pool[0];
    EXPECT_EQ(gun.X, p[shot->Fired].Pool[0].X + (c.Right ? normal.SpeedRight : normal.SpeedLeft) * double(frame - shot->Fired));
    EXPECT_EQ(gun.HalfSize, normal.HalfSize);
    EXPECT_EQ(p.Hero(frame - 1).ShotCount, 1);
    if (c.Stays) {
        EXPECT_NE(gun.Kind, gkFreeSlot);
        EXPECT_EQ(p.Hero(frame).ShotCount, 1);
        EXPECT_TRUE(Drawn(p[frame], 29));
        EXPECT_EQ(p[frame + 1].Pool[0].Kind, gkFreeSlot) << "gone one step further";
    } else {
        EXPECT_EQ(gun.Kind, gkFreeSlot);
        EXPECT_EQ(p.Hero(frame).ShotCount, 0) << "lowered in the step that frees the shot";
        EXPECT_FALSE(Drawn(p[frame], 29)) << "not drawn once freed";
    }
}

INSTANTIATE_TEST_SUITE_P(Screen, OffScreen,
                         testing::Values(EdgeCase{"Right256Stays", true, 256, true}, EdgeCase{"Right257Freed", true, 257, false},
                                         EdgeCase{"Left0Stays", false, 0, true},
                                         EdgeCase{"LeftMinus1Freed", false, -1, false}), CaseName());

// The charged shot, frame by frame from the one it is fired in (frame 0): it waits for frames
// 0 to 4, flies 6 pixels per step from frame 5, and its picture runs 39, 47, then 49 and 48
// in turn; facing left, all but 39 are mirrored.
struct ChargedRow {
    int Timer;
    int AnimCount;
    int Pattern;
};

constexpr ChargedRow ChargedFrames[] = {
    {12, 0, 39}, {11, 1, 39}, {10, 2, 39}, {9, 3, 39}, {8, 4, 39}, {7, 5, 39}, {6, 6, 39},
    {5, 7, 39},  {4, 0, 47},  {3, 1, 47},  {2, 2, 47}, {1, 3, 47}, {0, 4, 49}, {0, 5, 49},
    {0, 6, 49},  {0, 7, 49},  {0, 0, 48},  {0, 1, 48}, {0, 2, 48}, {0, 3, 48}, {0, 4, 49},
};

struct ChargedCase {
    const char* Name;
    std::string Before;  // ends standing still where the charge starts
    bool Right;
};

class ChargedShot : public testing::TestWithParam<ChargedCase> {};

TEST_P(ChargedShot, WaitsThenFliesThroughItsPictures)
{
    const ChargedCase& c = GetParam();
    // 128 held frames let go with Charge 129.
    Played p(c.Before + "128 z\n30\n");
    const long fired = FrameCount(c.Before) + 129;
    const TChara& hero = p.Hero(fired - 1);
    const double startX = hero.X + (c.Right ? 19.0 : -19.0);
    const double speed = c.Right ? 6.0 : -6.0;

    for (long k = 0; k < static_cast<long>(std::size(ChargedFrames)); ++k) {
        const FrameState& frame = p[fired + k];
        const ChargedRow& row = ChargedFrames[k];
        ASSERT_EQ(frame.Shots.size(), 1u) << "frame " << k;
        const TGun& gun = frame.Shots[0].second;
        EXPECT_EQ(gun.Kind, gkCharged);
        EXPECT_EQ(gun.FacingRight, c.Right ? 1 : 0);
        EXPECT_EQ(gun.Timer, row.Timer) << "frame " << k;
        EXPECT_EQ(gun.AnimCount, row.AnimCount) << "frame " << k;
        EXPECT_EQ(gun.X, startX + speed * std::max(0L, k - 4)) << "frame " << k;
        EXPECT_EQ(gun.Y, static_cast<double>(hero.Y)) << "frame " << k;
        EXPECT_EQ(gun.VX, k < 5 ? 0.0 : speed) << "frame " << k;
        EXPECT_EQ(gun.HalfSize, 14);

        ASSERT_GE(frame.Draws.size(), 2u) << "frame " << k;
        const replay::DrawRecord& drawn = frame.Draws[0];
        EXPECT_EQ(drawn.Pattern, row.Pattern) << "frame " << k;
        EXPECT_EQ(drawn.Mirrored, !c.Right && row.Pattern != 39) << "frame " << k;
        EXPECT_EQ(drawn.X, static_cast<int>(std::nearbyint(gun.X))) << "frame " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fired, ChargedShot,
    testing::Values(ChargedCase{"Right", route::OnFloor(), true},
                    // From X = 150 on the first block, turned left with one step (X 148.5), so
                    // that the shot has room to fly for 20 frames.
                    ChargedCase{"Left", route::OnFirstBlock() + "28 right\n1 left\n", false}), CaseName());

}  // namespace
