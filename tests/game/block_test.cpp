#include <gtest/gtest.h>

#include "chara/chara_stage.h"
#include "game/BlockUnit.h"
#include "game/StageUnit.h"
#include "support/cases.h"

namespace {

struct CentreCase {
    const char* Name;
    std::int32_t Left, Top, Right, Bottom;
    std::int32_t CenterX, CenterY;
};

class BlockCentre : public testing::TestWithParam<CentreCase> {};

TEST_P(BlockCentre, IsTheTruncatedMeanOfItsEdges)
{
    const CentreCase c = GetParam();
    TBlock block{};
    block.SetUp(c.Left, c.Top, c.Right, c.Bottom, 0);
    EXPECT_EQ(block.CenterX, c.CenterX);
    EXPECT_EQ(block.CenterY, c.CenterY);
    EXPECT_EQ(block.Left, c.Left);
    EXPECT_EQ(block.Top, c.Top);
    EXPECT_EQ(block.Right, c.Right);
    EXPECT_EQ(block.Bottom, c.Bottom);
    EXPECT_TRUE(block.Active);
}

INSTANTIATE_TEST_SUITE_P(Edges, BlockCentre,
                         testing::Values(CentreCase{"FirstBlock", 96, 192, 159, 223, 127, 207},
                                         // A negative odd sum truncates toward zero.
                                         CentreCase{"NegativeOddSum", -3, -7, 0, 4, -1, -1},
                                         // Edges in the wrong order are stored as given.
                                         CentreCase{"EdgesSwapped", 20, 30, 10, 0, 15, 15}), CaseName());

// The hero dropped at (x, y), moved until he stands: the row his frame's top comes to rest on.
float LandingRow(float x, float y, const TBlocks& blocks)
{
    TChara hero = Hero(x, y);
    for (int step = 0; step < 60 && !hero.OnGround; ++step) hero.Move(blocks);
    return hero.Y;
}

// A pool slot is made with the form and laid only by the scene set-up: until then it holds nothing,
// even with edges in the hero's way.
TEST(Block, ASlotNotSetUpHoldsNothing)
{
    TBlocks blocks = BlocksOf({});
    TBlock& fresh = *blocks[0];
    fresh.Left = 96;
    fresh.Top = 192;
    fresh.Right = 159;
    fresh.Bottom = 223;
    fresh.CenterX = 127;
    fresh.CenterY = 207;
    EXPECT_EQ(LandingRow(100, 150, blocks), 193.0f) << "through to the screen's bottom";
    fresh.SetUp(96, 192, 159, 223, 0);
    EXPECT_EQ(LandingRow(100, 150, blocks), 161.0f) << "on the block once it is laid";
}

// Switched off and on again, a block is what it was: the same edges, the same kind.
TEST(Block, SwitchedOffAndOnAgainItHoldsAsBefore)
{
    TBlocks stage = StageOf();
    TBlock& floor = *stage[0];
    TBlock& ladder = *stage[4];
    ASSERT_EQ(ladder.Kind, 1);

    TChara standing = Standing(100, 161, stage);
    ASSERT_TRUE(standing.OnGround);
    floor.SetActive(false);
    ladder.SetActive(false);
    standing.Move(stage);
    EXPECT_FALSE(standing.OnGround) << "a switched-off block holds nobody";

    floor.SetActive(true);
    ladder.SetActive(true);
    EXPECT_EQ(LandingRow(100, 150, stage), 161.0f) << "the floor piece where it was";
    EXPECT_EQ(LandingRow(103, 40, stage), 81.0f) << "the ladder's top where it was";
    // Still a ladder: walked into from the side it is no wall.
    TChara walker = Standing(80, 161, stage);
    walker.StepCount = 8;
    for (int step = 0; step < 40; ++step) {
        walker.WalkRight();
        walker.Move(stage);
        ASSERT_FALSE(walker.HitWall) << "at X " << walker.X;
    }
}

// The drawn map and the colliding blocks describe the same stage, cell for cell.
TEST(Stage, MapCellsMatchTheBlocks)
{
    TStageMap fromBlocks{};
    for (const TBlockLayout& layout : StageBlocks) {
        EXPECT_EQ(layout.Left % 16, 0);
        EXPECT_EQ(layout.Top % 16, 0);
        EXPECT_EQ((layout.Right + 1) % 16, 0);
        EXPECT_EQ((layout.Bottom + 1) % 16, 0);
        for (int r = layout.Top / 16; r <= layout.Bottom / 16; ++r)
            for (int c = layout.Left / 16; c <= layout.Right / 16; ++c) fromBlocks[r][c] = layout.Kind == 0 ? 1 : 2;
    }
    EXPECT_EQ(fromBlocks, StageMap);
}

}  // namespace
