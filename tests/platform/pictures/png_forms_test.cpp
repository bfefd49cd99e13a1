#include <gtest/gtest.h>

#include <string_view>

#include "support/cases.h"
#include "support/picture_fixtures.h"
#include "platform/pictures/checksum.h"
#include "platform/pictures/picture_file.h"
#include "platform/pictures/picture_png.h"
#include "support/png_builder.h"

namespace {

using platform::Pixel;
using test_support::Bytes;
using test_support::PngForm;

constexpr Pixel Magenta = 0xff00ff;

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

TEST(Checksum, MatchesTheStandardCheckValues)
{
    EXPECT_EQ(platform::Crc32(Text("123456789")), 0xcbf43926u);
    EXPECT_EQ(platform::Crc32({}), 0u);
    EXPECT_EQ(platform::Adler32(Text("Wikipedia")), 0x11e60398u);
    EXPECT_EQ(platform::Adler32({}), 1u);
    // Long enough for the sums to be reduced on the way; the values are zlib's.
    const Bytes ones(100000, 0xff);
    EXPECT_EQ(platform::Adler32(ones), 0x149a302cu);
    EXPECT_EQ(platform::Crc32(ones), 0x68c6cec4u);
    EXPECT_EQ(platform::Crc32(std::span(ones).subspan(3000), platform::Crc32(std::span(ones).first(3000))), 0x68c6cec4u);
    EXPECT_EQ(platform::Adler32(std::span(ones).subspan(7000), platform::Adler32(std::span(ones).first(7000))), 0x149a302cu);
}

// The forms of PNG a hand-drawn sheet may come in, each decoded to the pixels it shows.
struct FormCase {
    const char* Name;
    PngForm Form;
    std::optional<Pixel> Transparent;
    std::vector<Pixel> Pixels;  // row by row
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.Name; }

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

Pixel Grey(std::uint8_t g) { return Pixel{g} << 16 | Pixel{g} << 8 | g; }

const std::vector<Bytes> Palette{test_support::PngChunk("PLTE", {10, 20, 30, 40, 50, 60}),
                                 test_support::PngChunk("tRNS", {0})};

class PngForms : public testing::TestWithParam<FormCase> {};

TEST_P(PngForms, DecodeToThePixelsTheyShow)
{
    const FormCase& c = GetParam();
    const platform::Surface pixels = platform::DecodePicturePng(test_support::BuildPng(c.Form), c.Transparent);
    ASSERT_EQ(pixels.Width(), static_cast<int>(c.Form.Width));
    EXPECT_EQ(pixels.Pixels(), c.Pixels);
}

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
