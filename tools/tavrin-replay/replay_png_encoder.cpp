/*
 * Builds the pieces of a PNG in memory: a palette of the colours met, the header, checksummed
 * chunks and the deflated pixel rows. Callers add the pixels to a Palette first, then pass it, or
 * null for RGB, to both HeaderData and DeflatedRows, which must get the same choice. BlockFitsPng
 * tells beforehand whether the rows stay within the size the deflate takes.
 */
#include "tools/tavrin-replay/replay_png_encoder.h"

#include <algorithm>
#include <climits>

#include "toolbox/checksum/checksum.h"
#include "tools/tavrin-replay/replay_deflate.h"

namespace replay {

namespace {

constexpr std::uint8_t Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t ColourTypeRgb = 2, ColourTypePalette = 3;
// How many earlier places of the same three bytes stb's deflate tries for a match. Past 16 the
// frames measured no smaller (docs/animation.md).
constexpr int DeflateQuality = 16;

// Each pixel of a row as bytes: a palette index or red, green and blue.
void PutPixel(std::uint8_t*& out, platform::Pixel pixel, const Palette* palette)
{
    if (palette) {
        *out++ = palette->IndexOf(pixel);
        return;
    }
    *out++ = static_cast<std::uint8_t>(pixel >> 16);
    *out++ = static_cast<std::uint8_t>(pixel >> 8);
    *out++ = static_cast<std::uint8_t>(pixel);
}

}  // namespace

// Colours are numbered in the order they are first met, over as many calls as are made. Once one
// does not fit, this and every later call returns false.
bool Palette::Add(std::span<const platform::Pixel> pixels)
{
    platform::Pixel last = 0;
    bool any = false;
    for (platform::Pixel pixel : pixels) {
        if (!fits_) break;
        // The top byte is not part of the colour; pixels that differ only there share an entry.
        pixel &= 0xffffff;
        // The art is flat colour: most pixels are the one before.
        if (any && pixel == last) continue;
        // last starts as 0, which is also black, so any is what keeps a first black pixel from
        // being skipped and left out of the palette.
        last = pixel;
        any = true;
        if (index_.contains(pixel)) continue;
        // Tested after the lookup, so a full palette still accepts the colours it holds.
        if (colours_.size() == MostColours) {
            fits_ = false;
            break;
        }
        index_.emplace(pixel, static_cast<std::uint8_t>(colours_.size()));
        colours_.push_back(pixel);
    }
    return fits_;
}

std::vector<std::uint8_t> Palette::ChunkData() const
{
    std::vector<std::uint8_t> data;
    data.reserve(colours_.size() * 3);
    for (platform::Pixel colour : colours_) {
        data.push_back(static_cast<std::uint8_t>(colour >> 16));
        data.push_back(static_cast<std::uint8_t>(colour >> 8));
        data.push_back(static_cast<std::uint8_t>(colour));
    }
    return data;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Highest byte first: 256 becomes 0, 0, 1, 0.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutSignature(std::vector<std::uint8_t>& out) { out.insert(out.end(), std::begin(Signature), std::end(Signature)); }

// The length counts the data alone, while the checksum covers the type and the data, hence start
// is taken after the length. The type's closing zero is not written.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data)
{
    Put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, toolbox::Crc32(std::span(out).subspan(start)));
}

std::vector<std::uint8_t> HeaderData(int width, int height, const Palette* palette)
{
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    header.push_back(8);  // bits a sample
    header.push_back(palette ? ColourTypePalette : ColourTypeRgb);
    header.push_back(0);  // deflate
    header.push_back(0);  // the five row filters
    header.push_back(0);  // not interlaced
    return header;
}

// Reckons with three bytes a pixel even if a palette would need one, so the answer does not depend
// on the colours. For 256x224 at scale 8 a row is 6145 bytes and the 1792 rows 11,011,840. The
// limit is INT_MAX because Deflated passes the size on as an int.
bool BlockFitsPng(long long width, long long height, int scale)
{
    if (width <= 0 || height <= 0 || scale < 1) return false;
    const long long rowBytes = width * scale * 3 + 1;
    return rowBytes * height * scale <= INT_MAX;
}

std::vector<std::uint8_t> DeflatedRows(const PixelBlock& block, int scale, const Palette* palette)
{
    const std::size_t samples = palette ? 1 : 3;
    // Each row starts with its filter byte: 256 pixels at scale 8 take 2049 bytes with a palette.
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(block.Width) * scale * samples;
    std::vector<std::uint8_t> rows(rowBytes * block.Height * scale);
    for (int y = 0; y < block.Height; ++y) {
        std::uint8_t* row = rows.data() + rowBytes * y * scale;
        std::uint8_t* out = row;
        *out++ = 0;  // no filter: these flat-coloured rows deflate as well without one, faster
        const platform::Pixel* in = block.Pixels.data() + static_cast<std::size_t>(y) * block.Width;
        for (int x = 0; x < block.Width; ++x)
            for (int copy = 0; copy < scale; ++copy) PutPixel(out, in[x], palette);
        // The finished row, filter byte included, is repeated for the rest of the scaled pixel's
        // height.
        for (int copy = 1; copy < scale; ++copy) std::copy_n(row, rowBytes, row + rowBytes * copy);
    }
    return Deflated(rows, DeflateQuality);
}

}  // namespace replay
