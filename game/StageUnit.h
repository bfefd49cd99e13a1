#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

// The one stage, twice: the tile map that is drawn, and the blocks that collide. They agree cell
// for cell.

// The map covers the scene in cells of TileSize x TileSize pixels: StageRows of StageColumns.
inline constexpr int TileSize = 16;
inline constexpr std::size_t StageRows = 14;
inline constexpr std::size_t StageColumns = 16;

// Pattern of the tile picture in each cell: 0 empty, 1 block, 2 ladder.
using TStageMap = std::array<std::array<std::int32_t, StageColumns>, StageRows>;
extern const TStageMap StageMap;

struct TBlockLayout {
    std::int32_t Left, Top, Right, Bottom;
    std::uint8_t Kind;
};
// The blocks the scene set-up lays, in slot order: as many as the list in StageUnit.cpp holds.
extern const std::span<const TBlockLayout> StageBlocks;
