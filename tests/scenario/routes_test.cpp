#include <gtest/gtest.h>

#include "scenario.h"
#include "support/cases.h"

namespace {

// The other scenarios start from these routes; when one of them goes astray this test names it
// before its users fail in less obvious ways.
struct RouteCase {
    const char* Name;
    const std::string* Script;
    long LastFrame;
    float X, Y;
};

class Route : public testing::TestWithParam<RouteCase> {};

TEST_P(Route, EndsWhereItsCommentSays)
{
    const RouteCase& c = GetParam();
    ASSERT_EQ(FrameCount(*c.Script), c.LastFrame);
    Played p(*c.Script);
    const TChara& hero = p.Hero(c.LastFrame);
    EXPECT_EQ(hero.X, c.X);
    EXPECT_EQ(hero.Y, c.Y);
    EXPECT_TRUE(hero.OnGround);
    EXPECT_FALSE(hero.OnLadder);
}

INSTANTIATE_TEST_SUITE_P(Stage, Route,
                         testing::Values(RouteCase{"OnFloor", &route::OnFloor, 19, 50, 193},
                                         RouteCase{"AgainstFirstBlock", &route::AgainstFirstBlock, 42, 72, 193},
                                         RouteCase{"OnFirstBlock", &route::OnFirstBlock, 75, 108, 161},
                                         RouteCase{"OnLadderTop", &route::OnLadderTop, 146, 103, 81}), CaseName());

}  // namespace
