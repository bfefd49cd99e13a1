#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/display.h"
#include "platform/pictures/png_check.h"

namespace platform {

// Refuses a sheet of no pixels or more than 8192 on a side.
void CheckSheetSize(std::int64_t width, std::int64_t height);
// The pixels of a PNG whose chunks CheckPngChunks has passed and whose size is checked: its image
// data is verified, then decoded.
Surface DecodeCheckedPng(std::span<const std::uint8_t> png, const PngHeader& header, std::optional<Pixel> transparent);
// The PNG of rows of straight RGBA, four bytes a pixel; empty when the encoder fails (it has no
// memory for the file).
std::vector<std::uint8_t> EncodeRgbaPng(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace platform
