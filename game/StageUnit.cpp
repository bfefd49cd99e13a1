#include "game/StageUnit.h"

#include <iterator>

#include "game/BlockUnit.h"
#include "platform/scene.h"

// 16 columns of 16 pixels give 256 across, and 14 rows give 224 down.
static_assert(StageColumns * TileSize == platform::SceneWidth && StageRows * TileSize == platform::SceneHeight,
              "the map covers the scene");

const TStageMap StageMap = {{
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 1, 1},
    {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1},
    {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1},
}};

namespace {

// A block is added by adding its line: the list's length is its count.
constexpr TBlockLayout Blocks[] = {
    {96, 192, 159, 223, 0},   // floor piece under the ladder's foot
    {224, 176, 255, 223, 0},  // step at the right edge
    {0, 112, 111, 127, 0},    // ledge, left of the ladder
    {128, 112, 175, 127, 0},  // ledge, right of the ladder
    {112, 112, 127, 191, 1},  // the ladder
};
static_assert(std::size(Blocks) <= BlockPoolSize, "the form has a slot for every block");

}  // namespace

const std::span<const TBlockLayout> StageBlocks(Blocks);
