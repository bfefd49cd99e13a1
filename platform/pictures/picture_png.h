#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/display.h"
#include "platform/pictures/png_check.h"

namespace platform {

// A PNG sheet as 0x00RRGGBB pixels; pixels with alpha below 128 take the transparent colour when
// there is one. Raises Error for data that is not a PNG, is damaged (a chunk's CRC-32 or the image
// data's Adler-32 does not match), does not decode or is above 8192 x 8192.
Surface DecodePicturePng(std::span<const std::uint8_t> png, std::optional<Pixel> transparent);

// Refuses a sheet of no pixels or more than 8192 on a side.
void CheckSheetSize(std::int64_t width, std::int64_t height);
// The pixels of a PNG whose chunks CheckPngChunks has passed and whose size is checked: its image
// data is verified, then decoded.
Surface DecodeCheckedPng(std::span<const std::uint8_t> png, const PngHeader& header, std::optional<Pixel> transparent);

}  // namespace platform
