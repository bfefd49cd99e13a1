/*
 * Turns the inflated rows of a PNG into a surface, restoring the filtered bytes in the caller's
 * buffer as it goes. For each pass, rows are unfiltered top to bottom, because a row's filter may
 * need the restored row above; each pixel is then read from its row and set at its place in the
 * full image. The palette or colour key is looked up once, before the first row. The buffer must
 * have the size the header gives, as InflatePngImageData ensures, because reads from it are not
 * bounds-checked here.
 */
#include "platform/pictures/png_decode.h"

#include <array>
#include <cstdlib>
#include <string>

#include "platform/error.h"

namespace platform {
namespace {

constexpr int OpaqueAlpha = 128;

[[noreturn]] void Refuse(const std::string& why) { throw Error("PNG を展開できません (" + why + ")"); }

// Picks whichever of left, above and upper left is nearest to a + b - c. For 50, 60 and 52 the
// estimate is 58, the distances are 8, 2 and 6, and 60 is chosen. Ties go to a, then b; another
// order would decode to different bytes than were encoded.
std::uint8_t Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Undoes a row's filter in place; prior is the row above in the same pass (nullptr for the first).
void Unfilter(int filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t length, std::size_t unit)
{
    // Runs left to right, so row[i - unit] is already restored when it is used. Neighbours outside
    // the image count as 0.
    for (std::size_t i = 0; i < length; ++i) {
        const int left = i >= unit ? row[i - unit] : 0;
        const int up = prior != nullptr ? prior[i] : 0;
        const int upLeft = prior != nullptr && i >= unit ? prior[i - unit] : 0;
        int predicted = 0;
        switch (filter) {
        case 0: break;
        case 1: predicted = left; break;
        case 2: predicted = up; break;
        // Summed as int, without wrapping at 256: 200 and 100 average to 150.
        case 3: predicted = (left + up) / 2; break;
        case 4: predicted = Paeth(left, up, upLeft); break;
        default: Refuse("行のフィルターの種類が正しくありません");
        }
        // The sum is kept modulo 256, as the filter defines it: 250 + 10 gives 4.
        row[i] = static_cast<std::uint8_t>(row[i] + predicted);
    }
}

// How the samples become a pixel: the palette and the alpha of its entries, or the colour key.
class PixelReader {
public:
    PixelReader(std::span<const std::uint8_t> png, const PngHeader& header, std::optional<Pixel> transparent)
        : header_(header), transparent_(transparent)
    {
        // The chunk's meaning follows the colour type: one alpha per palette entry, or a single
        // colour that is fully transparent.
        const auto alphas = FindPngChunk(png, "tRNS");
        if (header.ColourType == 3) {
            const auto palette = FindPngChunk(png, "PLTE");
            if (palette.empty() || palette.size() % 3 != 0 || palette.size() > 3 * 256) Refuse("パレットが正しくありません");
            if (alphas.size() > palette.size() / 3) Refuse("透明度の指定が正しくありません");
            entries_ = palette.size() / 3;
            // The alpha list may be shorter than the palette; the entries past its end are opaque.
            for (std::size_t i = 0; i < entries_; ++i)
                palette_[i] = {palette[3 * i], palette[3 * i + 1], palette[3 * i + 2], i < alphas.size() ? alphas[i] : std::uint8_t{255}};
        } else if (!alphas.empty()) {
            // Colour types with their own alpha get 0 keys, so this chunk is refused for them.
            const std::size_t keys = header.ColourType == 0 ? 1 : header.ColourType == 2 ? 3 : 0;
            if (keys == 0 || alphas.size() != 2 * keys) Refuse("透明度の指定が正しくありません");
            key_.emplace();
            for (std::size_t k = 0; k < keys; ++k) {
                // Key values take two bytes at every depth. Below 16 bits the low byte is kept.
                const unsigned value = unsigned{alphas[2 * k]} << 8 | alphas[2 * k + 1];
                (*key_)[k] = header.Depth == 16 ? value : value & 0xff;
            }
        }
    }

    // Pixel i of an unfiltered row.
    Pixel At(const std::uint8_t* row, std::int64_t i) const
    {
        std::array<unsigned, 4> sample{};
        for (int c = 0; c < header_.Channels; ++c) sample[c] = Sample(row, i * header_.Channels + c);
        std::array<unsigned, 4> rgba{};
        if (header_.ColourType == 3) {
            // Samples can exceed the palette: 4 bits reach 15 even when it has 10 entries.
            if (sample[0] >= entries_) Refuse("パレットにない色があります");
            rgba = palette_[sample[0]];
        } else {
            // Compared before scaling to 8 bits, since the key is in the image's own depth; 16-bit
            // colours that differ in their low bytes stay distinct.
            const bool keyed = key_ && std::equal(sample.begin(), sample.begin() + header_.Channels, key_->begin());
            const bool grey = header_.ColourType == 0 || header_.ColourType == 4;
            for (int c = 0; c < 3; ++c) rgba[c] = Eight(sample[grey ? 0 : c]);
            const bool hasAlpha = header_.ColourType == 4 || header_.ColourType == 6;
            rgba[3] = keyed ? 0 : hasAlpha ? Eight(sample[header_.Channels - 1]) : 255;
        }
        // Without a transparent colour, alpha is dropped and the pixel keeps its stored colour.
        if (transparent_ && rgba[3] < OpaqueAlpha) return *transparent_;
        return Pixel{rgba[0]} << 16 | Pixel{rgba[1]} << 8 | Pixel{rgba[2]};
    }

private:
    // Sample n of a row, of the header's depth.
    unsigned Sample(const std::uint8_t* row, std::int64_t n) const
    {
        const int depth = header_.Depth;
        if (depth == 16) return unsigned{row[2 * n]} << 8 | row[2 * n + 1];
        if (depth == 8) return row[n];
        const std::int64_t bit = n * depth;
        // Small samples are packed from the high bit down. At depth 2, sample 5 starts at bit 10:
        // byte 1, shifted right by 8 - 2 - 2 = 4, masked with 3.
        return (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
    }

    // A colour sample as 0-255.
    unsigned Eight(unsigned sample) const
    {
        switch (header_.Depth) {
        case 16: return sample >> 8;
        // The factors map the largest sample to 255: 15 * 0x11, 3 * 0x55 and 1 * 0xff.
        case 4: return sample * 0x11;
        case 2: return sample * 0x55;
        case 1: return sample * 0xff;
        default: return sample;
        }
    }

    // Held by reference, so the header must outlive the reader.
    const PngHeader& header_;
    std::optional<Pixel> transparent_;
    std::array<std::array<unsigned, 4>, 256> palette_{};
    std::size_t entries_ = 0;
    std::optional<std::array<unsigned, 3>> key_;
};

}  // namespace

Surface DecodePngRows(std::span<const std::uint8_t> png, const PngHeader& header, std::vector<std::uint8_t>& rows,
                      std::optional<Pixel> transparent)
{
    const PixelReader reader(png, header, transparent);
    Surface pixels(static_cast<int>(header.Width), static_cast<int>(header.Height));
    const std::size_t bits = static_cast<std::size_t>(header.Channels) * static_cast<std::size_t>(header.Depth);
    // The filters' distance to the left neighbour in bytes: 6 for 16-bit RGB, and 1 when a pixel
    // is smaller than a byte.
    const std::size_t unit = std::max<std::size_t>(1, bits / 8);
    const std::span<const PngPass> passes = header.Interlaced ? std::span<const PngPass>(InterlacePasses)
                                                              : std::span<const PngPass>(&WholePass, 1);
    // Offset of the current row's filter byte; it runs on across passes, which lie back to back.
    std::size_t at = 0;
    for (const PngPass& pass : passes) {
        const std::int64_t columns = pass.Columns(header.Width);
        const std::int64_t passRows = pass.Rows(header.Height);
        // Matches RowsSize, which counts no bytes for such a pass. Going on would take filter
        // bytes belonging to the next pass.
        if (columns <= 0 || passRows <= 0) continue;
        const std::size_t length = (static_cast<std::size_t>(columns) * bits + 7) / 8;
        // Reset for each pass, since the last row of the previous pass is not the row above.
        const std::uint8_t* prior = nullptr;
        for (std::int64_t r = 0; r < passRows; ++r) {
            std::uint8_t* row = rows.data() + at + 1;
            Unfilter(rows[at], row, prior, length, unit);
            const auto y = static_cast<int>(pass.Y + r * pass.StepY);
            // Spreads the pass over the full image: in the fourth pass, column 1 of row 1 lands at
            // x = 2 + 4 = 6, y = 0 + 4 = 4.
            for (std::int64_t i = 0; i < columns; ++i) pixels.Set(static_cast<int>(pass.X + i * pass.StepX), y, reader.At(row, i));
            prior = row;
            at += 1 + length;
        }
    }
    return pixels;
}

}  // namespace platform
