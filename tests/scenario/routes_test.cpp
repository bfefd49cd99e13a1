#include <gtest/gtest.h>

#include <cmath>

#include "scenario.h"
#include "support/cases.h"

namespace {

// The other scenarios start from these routes; when one of them goes astray this test names it
// before its users fail in less obvious ways. Where a route ends is the stage's and the ladder's
// doing (the first block's side and top, the ladder's top); where along the first block the jump
// lands him is the jump's (X = 108 today).
struct RouteCase {
    const char* Name;
    const std::string& (*Script)();
    float X, Y;  // X: any where NAN
};

class Route : public testing::TestWithParam<RouteCase> {};

TEST_P(Route, EndsWhereItsCommentSays)
{
    const RouteCase& c = GetParam();
    const std::string& script = c.Script();
    for (const std::string& missed : route::Astray())
        if (missed.starts_with(std::string(c.Name) + ":")) ADD_FAILURE() << missed;
    Played p(script);
    const TChara& hero = p.Hero(p.Count());
    if (!std::isnan(c.X)) {
        EXPECT_EQ(hero.X, c.X);
    }
    EXPECT_EQ(hero.Y, c.Y);
    EXPECT_TRUE(hero.OnGround);
    EXPECT_FALSE(hero.OnLadder);
}

INSTANTIATE_TEST_SUITE_P(Stage, Route,
                         testing::Values(RouteCase{"OnFloor", &route::OnFloor, 50, 193},
                                         RouteCase{"AgainstFirstBlock", &route::AgainstFirstBlock, 72, 193},
                                         RouteCase{"OnFirstBlock", &route::OnFirstBlock, NAN, 161},
                                         RouteCase{"BelowTheLadder", &route::BelowTheLadder, NAN, 161},
                                         RouteCase{"OnLadderTop", &route::OnLadderTop, 103, 81}), CaseName());

}  // namespace
