#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/display.h"
#include "platform/pictures/png_check.h"

namespace platform {

// The pixels of a PNG from its inflated image data (InflatePngImageData's rows, which are
// unfiltered in place): every colour type, depth and interlacing, as 0x00RRGGBB. Samples of 16
// bits keep their high byte; grey of 1, 2 or 4 bits is scaled to 0-255. A pixel whose alpha (its
// own, the palette's or the colour key's) is below 128 takes the transparent colour when there is
// one. The rows and the surface are all it allocates. Raises Error for a row filter that is not
// one of the five, a palette missing or too short for an index, or a colour key that does not fit
// the colour type.
Surface DecodePngRows(std::span<const std::uint8_t> png, const PngHeader& header, std::vector<std::uint8_t>& rows,
                      std::optional<Pixel> transparent);

}  // namespace platform
