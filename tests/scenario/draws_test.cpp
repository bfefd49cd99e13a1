#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "scenario.h"
#include "support/cases.h"
#include "support/walk.h"

namespace replay {

bool operator==(const DrawRecord& a, const DrawRecord& b)
{
    return a.Pattern == b.Pattern && a.X == b.X && a.Y == b.Y && a.Mirrored == b.Mirrored;
}

void PrintTo(const DrawRecord& d, std::ostream* os)
{
    *os << "{pattern " << d.Pattern << " at " << d.X << "," << d.Y << (d.Mirrored ? " mirrored}" : "}");
}

}  // namespace replay

namespace {

using replay::DrawRecord;

// What a frame draws from the character list: the shots first, then the hero in the pose his
// state picks, at his rounded position plus the pose's offset.
struct DrawCase {
    const char* Name;
    std::string Script;
    long BeforeEnd;  // the frame looked at: 0 the script's last, 1 the one before, ...
    std::vector<DrawRecord> Draws;
};

class Draws : public testing::TestWithParam<DrawCase> {};

TEST_P(Draws, ListsWhatTheFrameDrewInOrder)
{
    const DrawCase& c = GetParam();
    Played p(c.Script);
    EXPECT_EQ(p[p.Count() - c.BeforeEnd].Draws, c.Draws);
}

const std::string Climbing = route::BelowTheLadder() + "20 up\n";

INSTANTIATE_TEST_SUITE_P(
    Hero, Draws,
    testing::Values(
        // Y = 150.242 in the air: drawn 8 below the rounded frame top.
        DrawCase{"InTheAir", "1\n", 0, {{9, 50, 158, false}}},
        DrawCase{"Standing", route::OnFloor(), 0, {{3, 50, 193, false}}},
        DrawCase{"ShootingRight", route::OnFloor() + "1 z\n", 0, {{29, 70, 193, false}, {10, 54, 193, false}}},
        DrawCase{"ShootingLeft", route::OnFloor() + "1 left z\n", 0, {{29, 32, 193, false}, {10, 46, 193, true}}},
        // X = 47.5 rounds to 48 (half to even); the picture is drawn 6 to its left.
        DrawCase{"SlidingLeft", route::OnFloor() + "1 left\n1 down x\n", 0,
                 {{40, static_cast<int>(std::nearbyint(Slid(1, 50, -1))) - 6, 194, true}}},
        // Charge 66: (66 mod 4) div 2 = 1; Charge 130: (130 mod 6) div 2 = 2.
        DrawCase{"ChargingFirstBand", route::OnFloor() + "65 z\n", 0, {{20, 54, 193, false}}},
        DrawCase{"ChargingSecondBand", route::OnFloor() + "129 z\n", 0, {{30, 54, 193, false}}},
        // ClimbCount 19: (19 mod 16) div 8 = 0.
        DrawCase{"Climbing", Climbing, 0, {{15, 103, 141, false}}},
        DrawCase{"ShootingOnTheLadderLeft", Climbing + "1 up left z\n", 0,
                 {{29, 85, 137, false}, {17, 103, 141, true}}},
        DrawCase{"AtTheLadderTop", route::OnLadderTop(), 1, {{18, 103, 96, false}}}), CaseName());

}  // namespace
