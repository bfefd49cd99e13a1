/*
 * Checks the PNG decoder from three sides: checksums against known values, hand-written pictures
 * against pixels worked out by hand, and generated pictures against stb_image. A test describes a
 * picture as a PngForm, BuildPng turns that into a file, and DecodePicturePng must give the
 * expected pixels. The rows in a form are the bytes before compression, so each row starts with
 * its filter byte. The last test supplies the compressed stream itself, to check the exact length
 * the decoder demands.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <string_view>

#include "support/cases.h"
#include "support/picture_fixtures.h"
#include "toolbox/checksum/checksum.h"
#include "platform/pictures/picture_file.h"
#include "platform/pictures/picture_png.h"
#include "support/png_builder.h"
#include "platform/pictures/png_check.h"

namespace {

using platform::Pixel;
using test_support::Bytes;
using test_support::PngForm;

constexpr Pixel Magenta = 0xff00ff;

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(Checksum, MatchesTheStandardCheckValues)
{
    // The customary check input for a CRC, the digits 1 to 9 as characters. The empty inputs below
    // pin the starting values, which differ: 0 for the CRC and 1 for Adler-32.
    EXPECT_EQ(toolbox::Crc32(Text("123456789")), 0xcbf43926u);
    EXPECT_EQ(toolbox::Crc32({}), 0u);
    EXPECT_EQ(toolbox::Adler32(Text("Wikipedia")), 0x11e60398u);
    EXPECT_EQ(toolbox::Adler32({}), 1u);
    // Long enough for the sums to be reduced on the way; the values are zlib's.
    const Bytes ones(100000, 0xff);
    EXPECT_EQ(toolbox::Adler32(ones), 0x149a302cu);
    EXPECT_EQ(toolbox::Crc32(ones), 0x68c6cec4u);
    // The second argument is the checksum so far, so a sum over the first 3000 bytes carried into
    // the rest must equal the sum over the whole. The decoder's data can come in pieces, and a
    // wrong starting value would show only there.
    EXPECT_EQ(toolbox::Crc32(std::span(ones).subspan(3000), toolbox::Crc32(std::span(ones).first(3000))), 0x68c6cec4u);
    EXPECT_EQ(toolbox::Adler32(std::span(ones).subspan(7000), toolbox::Adler32(std::span(ones).first(7000))), 0x149a302cu);
}

// The forms of PNG a hand-drawn sheet may come in, each decoded to the pixels it shows.
struct FormCase {
    const char* Name;
    PngForm Form;
    std::optional<Pixel> Transparent;
    std::vector<Pixel> Pixels;  // row by row
};

// Rows must hold a filter byte before each row, and for an interlaced picture before each row of
// each pass. Nothing here adds or checks them: the test writes the bytes exactly as they are to be
// compressed.
PngForm Form(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colourType, Bytes rows,
             std::vector<Bytes> extra = {}, std::uint8_t interlace = 0)
{
    PngForm form;
    form.Width = width;
    form.Height = height;
    form.Depth = depth;
    form.ColourType = colourType;
    form.Interlace = interlace;
    form.Extra = std::move(extra);
    form.Rows = std::move(rows);
    return form;
}

// A pixel is 0xRRGGBB, so the same level goes into all three bytes: Grey(10) is 0x0a0a0a.
Pixel Grey(std::uint8_t g) { return Pixel{g} << 16 | Pixel{g} << 8 | g; }

// Two colours, 0x0a141e and 0x28323c. The tRNS chunk has a single alpha, 0, for the first; PNG
// takes an entry beyond the end of tRNS as opaque, so the second stays visible.
const std::vector<Bytes> Palette{test_support::PngChunk("PLTE", {10, 20, 30, 40, 50, 60}),
                                 test_support::PngChunk("tRNS", {0})};

class PngForms : public testing::TestWithParam<FormCase> {};

TEST_P(PngForms, DecodeToThePixelsTheyShow)
{
    const FormCase& c = GetParam();
    const platform::Surface pixels = platform::DecodePicturePng(test_support::BuildPng(c.Form), c.Transparent);
    ASSERT_EQ(pixels.Width(), static_cast<int>(c.Form.Width));
    // Comparing the whole vector checks the number of pixels as well as their order, so a wrong
    // height fails here too.
    EXPECT_EQ(pixels.Pixels(), c.Pixels);
}

// In the palette rows the first 0 is the filter and 0, 1 are the indices; without a transparent
// colour, entry 0 keeps its own colour despite its alpha. Sixteen-bit samples keep their high
// byte: 0x1234, 0x5678, 0x9abc give 0x12569a. Ten one-bit pixels take two bytes, read from the top
// bit, and the last six bits are padding. In the 3 x 3 picture, passes 2 and 3 have no pixels and
// so no bytes, not even a filter.
INSTANTIATE_TEST_SUITE_P(
    PictureFile, PngForms,
    testing::Values(FormCase{"PaletteWithTransparency", Form(2, 1, 8, 3, {0, 0, 1}, Palette), Magenta, {Magenta, 0x28323c}},
                    FormCase{"PaletteWithoutAColourKey", Form(2, 1, 8, 3, {0, 0, 1}, Palette), std::nullopt,
                             {0x0a141e, 0x28323c}},
                    FormCase{"SixteenBitColour", Form(1, 1, 16, 2, {0, 0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc}), std::nullopt,
                             {0x12569a}},
                    FormCase{"OneBitGrey", Form(10, 1, 1, 0, {0, 0b10100000, 0b01000000}), std::nullopt,
                             {Grey(255), Grey(0), Grey(255), Grey(0), Grey(0), Grey(0), Grey(0), Grey(0), Grey(0), Grey(255)}},
                    // The seven passes of a 3 x 3 picture: (0,0); (2,0); (0,2) (2,2); (1,0), (1,2); row 1.
                    FormCase{"Interlaced", Form(3, 3, 8, 0, {0, 10, 0, 20, 0, 30, 40, 0, 50, 0, 60, 0, 70, 80, 90}, {}, 1),
                             std::nullopt,
                             {Grey(10), Grey(50), Grey(20), Grey(70), Grey(80), Grey(90), Grey(30), Grey(60), Grey(40)}}),
    CaseName());

}  // namespace

namespace {

// Every colour type, depth and interlacing, with rows of every filter, against stb_image's own
// decoder: the pixels are the ones it gives, alpha below 128 taking the transparent colour.
struct AgreeCase {
    const char* Name;
    std::uint8_t ColourType;
    std::uint8_t Depth;
    std::uint8_t Interlace;
    bool Keyed;  // a tRNS chunk: a colour key, or the palette's alphas
};

// The parameterised tests are registered under AllForms/PngDecoder, so the plain test of the same
// name further down does not clash with them.
class PngDecoder : public testing::TestWithParam<AgreeCase> {};

// A colour key in tRNS takes two bytes per sample, high byte first, even when the picture's
// samples are 8 bits or fewer.
Bytes BigEndian16(unsigned value) { return {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)}; }

TEST_P(PngDecoder, GivesThePixelsStbImageGives)
{
    const AgreeCase& c = GetParam();
    // The seed comes from the case alone, so a failing picture is the same on every run, and the
    // cases listed below each get a different one. The generator wraps at 32 bits, and the byte is
    // taken from bit 16 up because the low bits of such a generator repeat quickly.
    std::uint32_t seed = 12345u + c.ColourType * 100u + c.Depth * 10u + c.Interlace;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::uint8_t>(seed >> 16);
    };
    PngForm form;
    form.Width = 13;
    form.Height = 11;
    form.Depth = c.Depth;
    form.ColourType = c.ColourType;
    form.Interlace = c.Interlace;
    // Samples per pixel by PNG colour type: 2 is RGB, 4 grey with alpha, 6 RGB with alpha; grey
    // (0) and palette (3) have one.
    const int channels = c.ColourType == 2 ? 3 : c.ColourType == 4 ? 2 : c.ColourType == 6 ? 4 : 1;
    const int bits = channels * c.Depth;
    // Palette entries are 0 to 2^depth - 1: fill the palette so every index is in it.
    const int entries = c.ColourType == 3 ? 1 << c.Depth : 0;
    if (c.ColourType == 3) {
        Bytes palette;
        for (int i = 0; i < 3 * entries; ++i) palette.push_back(next());
        form.Extra.push_back(test_support::PngChunk("PLTE", palette));
    }
    if (c.Keyed) {
        Bytes trns;
        if (c.ColourType == 3) {
            // Only the first half of the palette gets an alpha, so one picture has both entries
            // with random alphas and entries that are opaque by default. At depth 2 that is two
            // alphas for four colours.
            for (int i = 0; i < entries / 2; ++i) trns.push_back(next());
        } else {
            // A key some pixels hold: the first pixel's samples, set below.
            for (int k = 0; k < (c.ColourType == 2 ? 3 : 1); ++k) {
                // These values must match the samples written into the rows below, or no pixel
                // would be sure to hit the key. For 16-bit RGB the key is 0x1234, 0x1235, 0x1236.
                const unsigned value = c.Depth == 16 ? 0x1234u + k : c.Depth == 8 ? 0x42u + k : 1;
                const Bytes part = BigEndian16(value);
                trns.insert(trns.end(), part.begin(), part.end());
            }
        }
        form.Extra.push_back(test_support::PngChunk("tRNS", trns));
    }
    const auto passRows = [&](std::int64_t columns, std::int64_t rows) {
        // Rows are padded to whole bytes: 13 one-bit pixels are 13 bits, so (13 + 7) / 8 = 2
        // bytes.
        const std::size_t length = (static_cast<std::size_t>(columns) * static_cast<std::size_t>(bits) + 7) / 8;
        for (std::int64_t r = 0; r < rows; ++r) {
            // The five PNG filters, 0 to 4, take turns, starting again at 0 in each pass. The
            // random bytes after them stand for already filtered data, and any byte is valid
            // there.
            form.Rows.push_back(static_cast<std::uint8_t>(r % 5));
            for (std::size_t i = 0; i < length; ++i) form.Rows.push_back(next());
            // Some pixels hold the colour key exactly (after filtering, so only with filter 0).
            if (c.Keyed && c.ColourType != 3 && r % 5 == 0 && c.Depth >= 8) {
                // Steps back to the row's first byte after its filter, so the key overwrites the
                // samples of the first pixel. In a filtered row the decoder would add neighbouring
                // bytes to these and the pixel would no longer equal the key.
                const std::size_t start = form.Rows.size() - length;
                for (int k = 0; k < (c.ColourType == 2 ? 3 : 1); ++k) {
                    if (c.Depth == 16) {
                        form.Rows[start + 2 * k] = 0x12;
                        form.Rows[start + 2 * k + 1] = static_cast<std::uint8_t>(0x34 + k);
                    } else {
                        form.Rows[start + k] = static_cast<std::uint8_t>(0x42 + k);
                    }
                }
            }
        }
    };
    if (c.Interlace == 0) {
        passRows(form.Width, form.Height);
    } else {
        for (const platform::PngPass& pass : platform::InterlacePasses) {
            const std::int64_t columns = pass.Columns(form.Width), rows = pass.Rows(form.Height);
            // A pass without pixels has no rows in the stream, so a filter byte written for it
            // would make the data too long.
            if (columns > 0 && rows > 0) passRows(columns, rows);
        }
    }
    const Bytes png = test_support::BuildPng(form);

    int width = 0, height = 0, got = 0;
    // The final 4 asks for RGBA whatever the file holds, so one loop can read every colour type.
    // The file's own channel count goes to got.
    stbi_uc* rgba = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &got, 4);
    ASSERT_NE(rgba, nullptr) << stbi_failure_reason();
    std::vector<Pixel> expected;
    for (int i = 0; i < width * height; ++i) {
        const stbi_uc* p = rgba + 4 * i;
        // Alpha only chooses between the two colours and never blends: 127 gives Magenta, 128
        // gives the pixel's full colour.
        expected.push_back(p[3] < 128 ? Magenta : Pixel{p[0]} << 16 | Pixel{p[1]} << 8 | p[2]);
    }
    stbi_image_free(rgba);
    EXPECT_EQ(platform::DecodePicturePng(png, Magenta).Pixels(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    AllForms, PngDecoder,
    testing::Values(AgreeCase{"Grey1", 0, 1, 0, false}, AgreeCase{"Grey2Interlaced", 0, 2, 1, false},
                    AgreeCase{"Grey4", 0, 4, 0, false}, AgreeCase{"Grey8Keyed", 0, 8, 0, true},
                    AgreeCase{"Grey16KeyedInterlaced", 0, 16, 1, true}, AgreeCase{"Rgb8", 2, 8, 0, false},
                    AgreeCase{"Rgb8KeyedInterlaced", 2, 8, 1, true}, AgreeCase{"Rgb16Keyed", 2, 16, 0, true},
                    AgreeCase{"Palette1", 3, 1, 0, false}, AgreeCase{"Palette2Alphas", 3, 2, 1, true},
                    AgreeCase{"Palette4Alphas", 3, 4, 0, true}, AgreeCase{"Palette8Interlaced", 3, 8, 1, false},
                    AgreeCase{"GreyAlpha8", 4, 8, 0, false}, AgreeCase{"GreyAlpha16Interlaced", 4, 16, 1, false},
                    AgreeCase{"Rgba8Interlaced", 6, 8, 1, false}, AgreeCase{"Rgba16", 6, 16, 0, false},
                    AgreeCase{"Rgba16Interlaced", 6, 16, 1, false}),
    CaseName());

}  // namespace

namespace {

TEST(PngDecoder, ReadsAStreamOfCompressedZeros)
{
    PngForm form;
    form.Width = 300;
    form.Height = 3;
    form.ColourType = 2;
    // Each row is a filter byte and 300 pixels of 3 bytes, 901 in all, so three rows are 2703
    // zeros: filter 0 and black throughout.
    form.Stream = test_support::ZerosZlib(3 * (1 + 3 * 300));
    EXPECT_EQ(platform::DecodePicturePng(test_support::BuildPng(form), std::nullopt).Pixels(), std::vector<Pixel>(900, 0));
    // At 2702 bytes the stream is still sound zlib data but the last row lacks one byte, which
    // must be refused as a wrong length and not filled in.
    form.Stream = test_support::ZerosZlib(3 * (1 + 3 * 300) - 1);
    EXPECT_NE(picture_test::MessageOf([&] { platform::DecodePicturePng(test_support::BuildPng(form), std::nullopt); })
                  .find("画像データの長さが正しくありません"),
              std::string::npos);
}

}  // namespace
