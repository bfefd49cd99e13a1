#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/display.h"

namespace toolbox {

// The PNG of rows of straight RGBA, four bytes a pixel; empty when the encoder fails (it has no
// memory for the file).
std::vector<std::uint8_t> EncodeRgbaPng(int width, int height, std::span<const std::uint8_t> rgba);
// The PNG of a picture list's sheet (RGBA; pixels of the transparent colour get alpha 0). Raises
// platform::Error for a sheet the reader would refuse by its size, or when the encoder fails.
std::vector<std::uint8_t> EncodePicturePng(const platform::Surface& pixels, std::optional<platform::Pixel> transparent);

}  // namespace toolbox
