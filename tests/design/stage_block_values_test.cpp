#include <string>
#include <vector>

#include "design/design_values.h"
#include "game/StageUnit.h"

// The stage's blocks as published: the list in game/StageUnit.cpp, block by block.
namespace {

struct PublishedBlock {
    std::int32_t Left, Top, Right, Bottom;
    std::uint8_t Kind;
};

constexpr PublishedBlock Published[] = {
    {96, 192, 159, 223, 0},   // floor piece under the ladder's foot
    {224, 176, 255, 223, 0},  // step at the right edge
    {0, 112, 111, 127, 0},    // ledge, left of the ladder
    {128, 112, 175, 127, 0},  // ledge, right of the ladder
    {112, 112, 127, 191, 1},  // the ladder
};

constexpr const char* Table = "tests/design/stage_block_values_test.cpp";

TEST(StageBlocks, AreThePublishedOnes)
{
    ExpectPublished({"StageBlocks.size()", static_cast<double>(StageBlocks.size()), static_cast<double>(std::size(Published))},
                    Table);
    for (std::size_t i = 0; i < std::min(StageBlocks.size(), std::size(Published)); ++i) {
        const TBlockLayout& now = StageBlocks[i];
        const PublishedBlock& was = Published[i];
        const std::string block = "StageBlocks[" + std::to_string(i) + "]";
        ExpectPublished({(block + ".Left").c_str(), static_cast<double>(now.Left), static_cast<double>(was.Left)}, Table);
        ExpectPublished({(block + ".Top").c_str(), static_cast<double>(now.Top), static_cast<double>(was.Top)}, Table);
        ExpectPublished({(block + ".Right").c_str(), static_cast<double>(now.Right), static_cast<double>(was.Right)}, Table);
        ExpectPublished({(block + ".Bottom").c_str(), static_cast<double>(now.Bottom), static_cast<double>(was.Bottom)},
                        Table);
        ExpectPublished({(block + ".Kind").c_str(), static_cast<double>(now.Kind), static_cast<double>(was.Kind)}, Table);
    }
}

// The tile map's cells by picture: empty, block and ladder; the ladder's top sits in the ledge row.
TEST(StageMap, HasThePublishedCells)
{
    int counts[3] = {};
    for (const auto& row : StageMap)
        for (const std::int32_t cell : row) ++counts[cell];
    ExpectPublished({"StageMap empty cells", static_cast<double>(counts[0]), 195}, Table);
    ExpectPublished({"StageMap block cells", static_cast<double>(counts[1]), 24}, Table);
    ExpectPublished({"StageMap ladder cells", static_cast<double>(counts[2]), 5}, Table);
    ExpectPublished({"StageMap[7][7]", static_cast<double>(StageMap[7][7]), 2}, Table);
}

}  // namespace
