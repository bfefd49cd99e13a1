#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/error.h"

namespace platform {

// Data whose checksum does not match: damaged on the disk or on the way.
class DamagedData : public Error {
public:
    using Error::Error;
};

// One pass of an interlaced image: the pixels from a start column and row, at a column and a
// row step. A picture that is not interlaced is one pass of everything.
struct PngPass {
    std::int64_t X, Y, StepX, StepY;
    std::int64_t Columns(std::int64_t width) const { return (width - X + StepX - 1) / StepX; }
    std::int64_t Rows(std::int64_t height) const { return (height - Y + StepY - 1) / StepY; }
};
inline constexpr PngPass InterlacePasses[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
inline constexpr PngPass WholePass{0, 0, 1, 1};

// What a PNG's header chunk says.
struct PngHeader {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    int Depth = 8;       // bits a sample: 1, 2, 4, 8 or 16
    int ColourType = 0;  // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    int Channels = 1;    // samples a pixel
    bool Interlaced = false;
    // The length of the image data once inflated: every row of every pass with its filter byte.
    std::uint64_t ImageDataSize = 0;
};

// The big-endian 32-bit number the first four bytes of b hold, as PNG writes its numbers.
std::uint32_t BigEndianU32(std::span<const std::uint8_t> b);

// Walks the PNG's chunks before any decoder sees them: each must lie inside the data and match
// its CRC-32 (DamagedData otherwise), the header must come first and be well formed, image data
// must be there with no empty chunk (a decoder copies an empty first one into memory it has not
// allocated yet), and the end marker must close it. Raises Error saying what is wrong.
PngHeader CheckPngChunks(std::span<const std::uint8_t> png);
// The image data inflated, exactly the size the header gives, its stream's Adler-32 checked.
// Raises DamagedData when the data is damaged, Error when it is of the wrong length.
std::vector<std::uint8_t> InflatePngImageData(std::span<const std::uint8_t> png, const PngHeader& header);
// The data of the PNG's first chunk of this type ("PLTE"), empty when there is none.
std::span<const std::uint8_t> FindPngChunk(std::span<const std::uint8_t> png, std::string_view type);

}  // namespace platform
