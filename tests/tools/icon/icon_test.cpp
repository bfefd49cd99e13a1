/*
 * Follows a picture on its way to an icon: CutPattern takes one pattern out as RGBA, Scale resizes
 * it, and EncodeIco or EncodeArrayText turns the result into a file or into text. The tests start
 * from TwoPatterns or from tiny RGBA pictures typed in by hand. They read results back through At
 * for pixels and LittleEndian for the fields of the icon file.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/error.h"
#include "tools/icon/icon.h"

namespace {

constexpr platform::Pixel Key = 0xff00ff;
// Its channels are 212, 70 and 63 in decimal, the numbers the scaling test uses.
constexpr platform::Pixel Red = 0xd4463f;

// Two 4 x 4 patterns side by side: the first all blue, the second transparent but for a red bar
// two pixels wide at its top left.
platform::Picture TwoPatterns()
{
    platform::Picture picture;
    picture.Name = "hero";
    picture.PatternWidth = 4;
    picture.PatternHeight = 4;
    picture.Transparent = Key;
    picture.Pixels = platform::Surface(8, 4);
    picture.Pixels.Fill(Key);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) picture.Pixels.Set(x, y, 0x0000ff);
    picture.Pixels.Set(4, 0, Red);
    picture.Pixels.Set(5, 0, Red);
    return picture;
}

// Four bytes per pixel, rows without padding: (1, 1) in a picture 4 wide starts at byte (4 + 1) *
// 4 = 20. The position must lie inside the picture. The result holds ints so that it compares with
// arrays of plain number literals.
std::array<int, 4> At(const icon::Rgba& picture, int x, int y)
{
    const std::uint8_t* p = &picture.Bytes[(static_cast<std::size_t>(y) * picture.Width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

std::uint32_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    // Starts at the highest byte, so 02 00 reads as 2. A size above 4 would push bytes out of the
    // value.
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

TEST(IconCut, PatternIsClearedAndCentredByWholePixels)
{
    const icon::Rgba cut = icon::CutPattern(TwoPatterns(), 1);
    ASSERT_EQ(cut.Width, 4);
    ASSERT_EQ(cut.Height, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // The 2 x 1 bar leaves 2 spare columns and 3 spare rows. Half of them go before it,
            // rounded down to whole pixels: 1 column and 1 row, so the bar lands on x 1 to 2, y 1.
            const bool bar = y == 1 && (x == 1 || x == 2);
            // Transparent pixels must be zero in all four channels, not the key colour with alpha
            // 0. The outer parentheses keep the macro from splitting its arguments at the commas
            // in the braces.
            EXPECT_EQ(At(cut, x, y), (bar ? std::array{0xd4, 0x46, 0x3f, 255} : std::array{0, 0, 0, 0}))
                << x << "," << y;
        }
}

TEST(IconCut, RefusesWhatCannotBeAnIcon)
{
    platform::Picture empty = TwoPatterns();
    // Painting over the two red pixels leaves pattern 1 with nothing but the transparent colour.
    empty.Pixels.Set(4, 0, Key);
    empty.Pixels.Set(5, 0, Key);
    platform::Picture opaque = TwoPatterns();
    opaque.Transparent.reset();
    const struct {
        const char* Name;
        platform::Picture Picture;
        int Pattern;
    } cases[] = {
        {"past the last pattern", TwoPatterns(), 2},
        {"negative pattern", TwoPatterns(), -1},
        {"empty pattern", empty, 1},
        {"no transparent colour", opaque, 1},
    };
    for (const auto& c : cases) EXPECT_THROW(icon::CutPattern(c.Picture, c.Pattern), platform::Error) << c.Name;
}

TEST(IconScale, WholeMultiplesRepeatPixels)
{
    const icon::Rgba big = icon::Scale(icon::CutPattern(TwoPatterns(), 1), 12);
    ASSERT_EQ(big.Width, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // 12 / 4 = 3, so each source pixel becomes a 3 x 3 block and the bar fills x 3 to 8, y
            // 3 to 5.
            const bool bar = y / 3 == 1 && (x / 3 == 1 || x / 3 == 2);
            EXPECT_EQ(At(big, x, y)[3], bar ? 255 : 0) << x << "," << y;
        }
}

TEST(IconScale, AveragesTheAreaEachPixelCovers)
{
    // Halving: red over a transparent pixel stays red, half covered.
    icon::Rgba square{2, 2, {}};
    // Two opaque red pixels on one diagonal, two clear ones on the other. Alpha averages to 510 /
    // 4 = 127.5, rounded to 128. Colour is weighted by alpha; a plain average would darken 212 to
    // 106.
    for (const int c : {212, 70, 63, 255, 0, 0, 0, 0, 0, 0, 0, 0, 212, 70, 63, 255})
        square.Bytes.push_back(static_cast<std::uint8_t>(c));
    EXPECT_EQ(At(icon::Scale(square, 1), 0, 0), (std::array{212, 70, 63, 128}));

    // Two pixels to three: the middle one covers half of each.
    icon::Rgba pair{2, 2, {}};
    // Both rows are black, then white. A result pixel is 2/3 of a source pixel wide, so the middle
    // one spans 2/3 to 4/3 and takes equal shares: 127.5, rounded to 128.
    for (int i = 0; i < 2; ++i)
        for (const int c : {0, 0, 0, 255, 255, 255, 255, 255}) pair.Bytes.push_back(static_cast<std::uint8_t>(c));
    const icon::Rgba three = icon::Scale(pair, 3);
    EXPECT_EQ(At(three, 0, 1), (std::array{0, 0, 0, 255}));
    EXPECT_EQ(At(three, 1, 1), (std::array{128, 128, 128, 255}));
    EXPECT_EQ(At(three, 2, 1), (std::array{255, 255, 255, 255}));
}

TEST(IconFile, DirectoryNamesEveryImageWhereItLies)
{
    const std::vector<icon::Rgba> sizes = {icon::Scale(icon::CutPattern(TwoPatterns(), 1), 16),
                                           icon::Scale(icon::CutPattern(TwoPatterns(), 1), 256)};
    const std::vector<std::uint8_t> ico = icon::EncodeIco(sizes);
    ASSERT_GE(ico.size(), 6u + 2 * 16);
    EXPECT_EQ(LittleEndian(ico, 0, 2), 0u);
    EXPECT_EQ(LittleEndian(ico, 2, 2), 1u);
    ASSERT_EQ(LittleEndian(ico, 4, 2), 2u);
    // The images begin after the 6-byte header and two 16-byte directory entries, at byte 38.
    std::size_t end = 6 + 2 * 16;
    const std::array<int, 2> widths = {16, 0};  // 256 is written as 0
    for (std::size_t i = 0; i < 2; ++i) {
        // Within an entry, width and height are the first two bytes, the bit depth is at 6, the
        // image's size at 8 and its offset at 12.
        const std::size_t entry = 6 + 16 * i;
        EXPECT_EQ(ico[entry], widths[i]);
        EXPECT_EQ(ico[entry + 1], widths[i]);
        EXPECT_EQ(LittleEndian(ico, entry + 6, 2), 32u);
        const std::uint32_t size = LittleEndian(ico, entry + 8, 4);
        const std::uint32_t offset = LittleEndian(ico, entry + 12, 4);
        EXPECT_EQ(offset, end) << "images follow each other";
        // Must stop the test on failure, since the next check reads inside the image.
        ASSERT_LE(offset + size, ico.size());
        // A PNG starts with one byte that is not text, so the letters are at 1 to 3.
        EXPECT_EQ(std::string(ico.begin() + offset + 1, ico.begin() + offset + 4), "PNG");
        end = offset + size;
    }
    EXPECT_EQ(end, ico.size());
    // 256 is the largest side the directory can name, so 257 is refused.
    EXPECT_THROW(icon::EncodeIco(std::vector{icon::Rgba{257, 257, std::vector<std::uint8_t>(257 * 257 * 4)}}),
                 platform::Error);
}

// The built-in icon's text: the size, then one line of bytes per row, each pixel's RGBA in order.
TEST(IconArray, SizeThenOneRowOfBytesPerLine)
{
    const icon::Rgba picture{2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 255}};
    EXPECT_EQ(icon::EncodeArrayText(picture), "2, 2,\n1,2,3,4,5,6,7,8,\n9,10,11,12,13,14,15,255,\n");
    // One pixel past 255 in width alone is enough for a refusal, and so is a picture without
    // pixels.
    EXPECT_THROW(icon::EncodeArrayText(icon::Rgba{256, 1, std::vector<std::uint8_t>(256 * 4)}), platform::Error);
    EXPECT_THROW(icon::EncodeArrayText(icon::Rgba{}), platform::Error);
}

}  // namespace
