#pragma once

#include <array>
#include <cstdint>

// The one stage, twice: the tile map that is drawn, and the blocks that collide. They agree cell
// for cell.

// Pattern of the tile picture in each 16 x 16 cell: 0 empty, 1 block, 2 ladder.
using TStageMap = std::array<std::array<std::int32_t, 16>, 14>;
extern const TStageMap StageMap;

struct TBlockLayout {
    std::int32_t Left, Top, Right, Bottom;
    std::uint8_t Kind;
};
// The blocks the scene set-up lays, in slot order.
extern const std::array<TBlockLayout, 5> StageBlocks;
