#include <gtest/gtest.h>

#include "game/BlockUnit.h"
#include "game/StageUnit.h"
#include "support/cases.h"

namespace {

struct CentreCase {
    const char* Name;
    std::int32_t Left, Top, Right, Bottom;
    std::int32_t CenterX, CenterY;
};

void PrintTo(const CentreCase& c, std::ostream* os) { *os << c.Name; }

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

TEST(Block, NewBlockIsInactiveAndZero)
{
    const TBlock block{};
    EXPECT_FALSE(block.Active);
    EXPECT_EQ(block.Kind, 0);
    EXPECT_EQ(block.Left, 0);
    EXPECT_EQ(block.Right, 0);
    EXPECT_EQ(block.CenterX, 0);
    EXPECT_EQ(block.CenterY, 0);
}

TEST(Block, SetActiveChangesOnlyTheFlag)
{
    TBlock block{};
    block.SetUp(112, 112, 127, 191, 1);
    block.SetActive(false);
    EXPECT_FALSE(block.Active);
    EXPECT_EQ(block.Kind, 1);
    EXPECT_EQ(block.Left, 112);
    EXPECT_EQ(block.Bottom, 191);
    EXPECT_EQ(block.CenterX, 119);
    EXPECT_EQ(block.CenterY, 151);
    block.SetActive(true);
    EXPECT_TRUE(block.Active);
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

    int counts[3] = {};
    for (const auto& row : StageMap)
        for (const std::int32_t cell : row) ++counts[cell];
    EXPECT_EQ(counts[0], 195);
    EXPECT_EQ(counts[1], 24);
    EXPECT_EQ(counts[2], 5);
    EXPECT_EQ(StageMap[7][7], 2);  // the ladder's top sits in the ledge row
}

}  // namespace
