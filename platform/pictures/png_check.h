#pragma once

#include <cstdint>
#include <span>

#include "platform/error.h"

namespace platform {

// Data whose checksum does not match: damaged on the disk or on the way.
class DamagedData : public Error {
public:
    using Error::Error;
};

// What a PNG's header chunk says.
struct PngHeader {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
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
// Inflates the image data into exactly the size the header gives and checks the stream's
// Adler-32. Raises DamagedData when the data is damaged, Error when it is of the wrong length.
void CheckPngImageData(std::span<const std::uint8_t> png, const PngHeader& header);

}  // namespace platform
