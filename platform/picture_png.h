#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/display.h"
#include "platform/png_check.h"

namespace platform {

// Refuses a sheet of no pixels or more than 8192 on a side.
void CheckSheetSize(std::int64_t width, std::int64_t height);
// The pixels of a PNG whose chunks CheckPngChunks has passed and whose size is checked: its image
// data is verified, then decoded.
Surface DecodeCheckedPng(std::span<const std::uint8_t> png, const PngHeader& header, std::optional<Pixel> transparent);

}  // namespace platform
