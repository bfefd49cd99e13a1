#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/display.h"

namespace replay {

// A rectangle of a frame's pixels, unscaled, row after row.
struct PixelBlock {
    int Width = 0;
    int Height = 0;
    std::vector<platform::Pixel> Pixels;
};

// The colours of a picture or a run, numbered in the order they first appear, while they fit a
// PNG palette (256 colours). Only the red, green and blue bytes of a pixel count.
class Palette {
public:
    static constexpr std::size_t MostColours = 256;

    // Numbers the pixels' colours not seen before; false, and for good, once there are too many.
    bool Add(std::span<const platform::Pixel> pixels);
    bool Fits() const { return fits_; }
    // The colour's number; the colour must have been added.
    std::uint8_t IndexOf(platform::Pixel pixel) const { return index_.at(pixel & 0xffffff); }
    // The PLTE chunk's data: red, green and blue of each colour in turn.
    std::vector<std::uint8_t> ChunkData() const;

private:
    std::unordered_map<platform::Pixel, std::uint8_t> index_;
    std::vector<platform::Pixel> colours_;
    bool fits_ = true;
};

// The PNG signature.
void PutSignature(std::vector<std::uint8_t>& out);
// One chunk: length, type, data and CRC-32.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data);
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value);
void Put16(std::vector<std::uint8_t>& out, std::uint16_t value);
// The IHDR chunk's data: 8 bits a sample, palette indices when palette is given, else RGB.
std::vector<std::uint8_t> HeaderData(int width, int height, const Palette* palette);

// Whether a block of this size, scaled, fits the encoder (its rows' bytes are counted in an int).
bool BlockFitsPng(long long width, long long height, int scale);
// The zlib stream of the block's rows as PNG image data: each pixel a scale x scale block, as
// palette indices when palette is given (it must hold every colour of the block), else RGB;
// unfiltered rows, stb's deflate at its best level (docs/animation.md).
std::vector<std::uint8_t> DeflatedRows(const PixelBlock& block, int scale, const Palette* palette);

}  // namespace replay
