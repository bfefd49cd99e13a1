#pragma once

#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace replay {

// The most a frame picture is scaled by, each way.
constexpr int MaxScale = 8;

// Whether a frame of this size, scaled, can be written as a PNG (its rows fit the encoder).
bool FrameFitsPng(int width, int height, int scale);

// The PNG of a presented frame, each pixel a scale x scale block: palette indices when its colours
// fit a palette (the game's art always does), else RGB (replay_png_encoder.h). Raises
// platform::Error when it cannot be encoded.
std::vector<std::uint8_t> EncodeFramePng(const platform::Surface& frame, int scale);

}  // namespace replay
