#include <gtest/gtest.h>

#include <algorithm>

#include "scenario.h"
#include "support/cases.h"
#include "support/walk.h"

namespace {

// A slide to the left along the screen's bottom: the slide speed in each of its steps but the
// last (today 2.5 pixels in each of 19 steps, over in the 20th step's Move). The screen's side
// edge holds the frame at X = -8 but does not end it.
struct SlideCase {
    const char* Name;
    std::string Before;  // ends standing, facing left, at StartX
    float StartX;
};

class SlideLeft : public testing::TestWithParam<SlideCase> {};

TEST_P(SlideLeft, LastsItsStepsAtTheSlideSpeed)
{
    const SlideCase& c = GetParam();
    Played p(c.Before + "1 down x\n" + std::to_string(chara_tuning::SlideSteps + 5) + "\n");
    const long press = FrameCount(c.Before) + 1;
    ASSERT_EQ(p.Hero(press - 1).X, c.StartX);
    ASSERT_FALSE(p.Hero(press - 1).FacingRight);

    for (int step = 1; step <= SlideMoves; ++step) {
        const TChara& hero = p.Hero(press + step - 1);
        EXPECT_EQ(hero.X, std::max(-8.0f, Slid(step, c.StartX, -1))) << "step " << step;
        EXPECT_TRUE(hero.Sliding) << "step " << step;
        EXPECT_EQ(hero.VX, -chara_tuning::SlideSpeed) << "step " << step;
        EXPECT_EQ(hero.InsetTop, 17) << "step " << step;
        EXPECT_FALSE(hero.HitWall) << "step " << step;
    }
    const TChara& over = p.Hero(press + SlideMoves);
    EXPECT_FALSE(over.Sliding);
    EXPECT_EQ(over.VX, 0.0f);
    EXPECT_EQ(over.SlideTime, 0);
    EXPECT_EQ(over.InsetTop, 9);
    EXPECT_EQ(over.X, p.Hero(press + SlideMoves - 1).X);
}

// One step left turns the hero round without moving him.
const std::string FacingLeft = route::OnFloor() + "1 left\n";

INSTANTIATE_TEST_SUITE_P(
    Floor, SlideLeft,
    testing::Values(SlideCase{"OpenGround", FacingLeft, 50},
                    // After the open-ground slide (47.5 pixels) the next one runs into the edge
                    // (a longer one is held there by the first).
                    SlideCase{"IntoTheScreensEdge", FacingLeft + "1 down x\n" + std::to_string(chara_tuning::SlideSteps + 4) + "\n",
                              std::max(-8.0f, Slid(SlideMoves, 50, -1))}), CaseName());

TEST(Slide, WalkingAgainstItEndsItWalkingWithItDoesNothing)
{
    const long landed = route::Landed();
    Played against(route::OnFloor() + "1 left\n1 down x\n2\n1 right\n2\n");
    const TChara& sliding = against.Hero(landed + 4);
    ASSERT_TRUE(sliding.Sliding);
    const TChara& turned = against.Hero(landed + 5);
    EXPECT_FALSE(turned.Sliding);
    EXPECT_EQ(turned.VX, 0.0f);
    EXPECT_EQ(turned.X, sliding.X) << "no move in the step that ends the slide";
    EXPECT_TRUE(turned.FacingRight);

    Played with(route::OnFloor() + "1 down x\n1\n2 right\n");
    const TChara& before = with.Hero(landed + 2);
    ASSERT_TRUE(before.Sliding);
    for (long f = landed + 3; f <= landed + 4; ++f) {
        const TChara& hero = with.Hero(f);
        EXPECT_TRUE(hero.Sliding) << "frame " << f;
        EXPECT_EQ(hero.VX, chara_tuning::SlideSpeed) << "frame " << f;
        EXPECT_EQ(hero.X, Slid(1, with.Hero(f - 1).X)) << "frame " << f;
        EXPECT_EQ(hero.IdleCount, before.IdleCount) << "frame " << f;
        EXPECT_EQ(hero.StepCount, before.StepCount) << "frame " << f;
    }
}

TEST(Slide, EndsInTheStepItMeetsASolidBlock)
{
    const long landed = route::Landed();
    Played p(route::OnFloor() + "1 down x\n12\n");
    // Up to the first block's side at X = 72 (today 8 steps to 70).
    const int free = SlideStepsUpTo(50, 72);
    for (int step = 1; step <= free; ++step) {
        EXPECT_EQ(p.Hero(landed + step).X, Slid(step, 50)) << "step " << step;
        EXPECT_TRUE(p.Hero(landed + step).Sliding) << "step " << step;
    }
    const TChara& hit = p.Hero(landed + free + 1);
    EXPECT_EQ(hit.X, 72.0f);
    EXPECT_TRUE(hit.HitWall);
    EXPECT_FALSE(hit.Sliding);
    EXPECT_EQ(hit.VX, 0.0f);
    EXPECT_EQ(hit.SlideTime, 0);
    EXPECT_EQ(hit.InsetTop, 9);
}

TEST(Slide, IsRefusedInTheStepAfterAWallStoppedTheHero)
{
    // Against the first block (HitWall in the route's last frame): turning left with the slide
    // request in the next frame only walks; the same request two steps later, away from the
    // wall, slides.
    const long wall = FrameCount(route::AgainstFirstBlock());
    Played p(route::AgainstFirstBlock() + "1 left down x\n1\n1 down x\n3\n");
    ASSERT_TRUE(p.Hero(wall).HitWall);
    EXPECT_FALSE(p.Hero(wall + 1).Sliding);
    EXPECT_TRUE(p.Hero(wall + 1).OnGround);
    EXPECT_FALSE(p.Hero(wall + 2).HitWall);
    EXPECT_TRUE(p.Hero(wall + 3).Sliding);
    EXPECT_EQ(p.Hero(wall + 3).VX, -chara_tuning::SlideSpeed);
}

}  // namespace
