/*
 * Fills a 24 by 16 frame with a chosen number of distinct colours, encodes it with EncodeFramePng
 * at a chosen scale, then checks the header's colour type and compares the decoded pixels with the
 * source. The cases lie on both sides of 256 colours, and each side is also run enlarged.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdint>
#include <vector>

#include "tests/support/cases.h"
#include "tools/tavrin-replay/replay_frame_png.h"

// A frame as a PNG: a palette while its colours fit one, RGB past that, the same pixels either
// way, read back by stb's decoder.
namespace {

struct FrameCase {
    const char* Name;
    // At most 384, the frame's pixel count; a larger number would not give more colours.
    int Colours;  // distinct colours in the frame
    int Scale;
    std::uint8_t ColourType;
};

class FramePng : public testing::TestWithParam<FrameCase> {};

TEST_P(FramePng, KeepsEveryPixel)
{
    const FrameCase& c = GetParam();
    platform::Surface frame(24, 16);
    // Colours repeat in reading order: with 257, pixel 256 (x 16, y 10) is the first to hold the
    // last one, 0x102130.
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x)
            frame.Set(x, y, 0x102030u + static_cast<platform::Pixel>((y * frame.Width() + x) % c.Colours));
    const std::vector<std::uint8_t> png = replay::EncodeFramePng(frame, c.Scale);
    // Byte 25 follows the signature (8), chunk length and type (8), width and height (8) and bit
    // depth (1).
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[25], c.ColourType) << "the header's colour type";
    int width = 0, height = 0, channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 3);
    ASSERT_NE(decoded, nullptr) << stbi_failure_reason();
    EXPECT_EQ(width, frame.Width() * c.Scale);
    EXPECT_EQ(height, frame.Height() * c.Scale);
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const stbi_uc* rgb = decoded + (static_cast<std::size_t>(y) * width + x) * 3;
            // Each source pixel becomes a square block: at scale 3, output column 5 reads source
            // column 1.
            const platform::Pixel expected = frame.At(x / c.Scale, y / c.Scale) & 0xffffff;
            wrong += (static_cast<platform::Pixel>(rgb[0]) << 16 | rgb[1] << 8 | rgb[2]) != expected;
        }
    stbi_image_free(decoded);
    EXPECT_EQ(wrong, 0) << "pixels that differ";
}

INSTANTIATE_TEST_SUITE_P(Colours, FramePng,
                         testing::Values(FrameCase{"OneColour", 1, 1, 3}, FrameCase{"FullPalette", 256, 1, 3},
                                         FrameCase{"PaletteScaled", 200, 3, 3},
                                         FrameCase{"OneColourTooMany", 257, 1, 2},
                                         FrameCase{"RgbScaled", 384, 2, 2}),
                         CaseName());

}  // namespace
