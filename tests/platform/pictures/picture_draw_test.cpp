/*
 * Checks how a picture copies its patterns onto a surface: clipping, mirroring, transparency,
 * numbering and pattern numbers out of range. The drawing tests use sheets whose pixels are
 * numbered by position, so a wrong pixel tells where it was taken from, and a destination filled
 * with one background colour, so a stray write shows too. For the clipping cases Expected works
 * out each wanted pixel separately from the drawing code, and the test compares the whole surface
 * with it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "support/picture_fixtures.h"
#include "platform/display.h"
#include "platform/pictures/draw_watch.h"
#include "support/cases.h"

namespace {

using picture_test::MakePicture;
using picture_test::Number;
using picture_test::NumberedSheet;
using platform::Picture;
using platform::Pixel;
using platform::Surface;

constexpr Pixel Magenta = 0xff00ff;
constexpr Pixel Background = 0xabcdef;  // no numbered pixel has this value

// Six 4 x 3 patterns, three to a row, with transparent pixels on the edges of patterns 0 and 4.
constexpr int CellWidth = 4;
constexpr int CellHeight = 3;
constexpr int Columns = 3;

// The sheet pixel 5,3 lies in column 1 and row 1 of the cells, so it is pixel 1,0 of pattern 4 (1
// * 3 + 1), and 7,5 is that pattern's last pixel, 3,2. Pattern 0 has its first pixel transparent.
Picture SixPatterns()
{
    Surface sheet = NumberedSheet(CellWidth * Columns, CellHeight * 2);
    sheet.Set(0, 0, Magenta);
    sheet.Set(5, 3, Magenta);
    sheet.Set(7, 5, Magenta);
    return MakePicture("six", CellWidth, CellHeight, sheet, Magenta);
}

Surface Destination(int width, int height)
{
    Surface dest(width, height);
    dest.Fill(Background);
    return dest;
}

// What a destination pixel must hold after the draw: the cell's pixel where the placed cell
// covers it and is not transparent, the background everywhere else.
Pixel Expected(const Picture& picture, int pattern, bool mirrored, int x, int y, int destX, int destY)
{
    // The difference is taken in 64 bits because placements reach the ends of int: 0 - INT_MIN is
    // 2147483648, which an int cannot hold.
    const std::int64_t i = std::int64_t{destX} - x;
    const std::int64_t j = std::int64_t{destY} - y;
    if (i < 0 || i >= CellWidth || j < 0 || j >= CellHeight) return Background;
    // Mirroring swaps the columns within the cell: i = 0 reads column 3 and i = 3 reads column 0.
    const int column = static_cast<int>(mirrored ? CellWidth - 1 - i : i);
    // Pattern 4 starts at column 4 % 3 * 4 = 4 and row 4 / 3 * 3 = 3 of the sheet.
    const Pixel p = picture.Pixels.At(pattern % Columns * CellWidth + column,
                                      pattern / Columns * CellHeight + static_cast<int>(j));
    return p == Magenta ? Background : p;
}

// X and Y are where the cell's top left corner goes on a destination of the given size; they may
// lie outside it.
struct Placement {
    const char* Name;
    int DestWidth;
    int DestHeight;
    int X;
    int Y;
};

class PictureClipping : public ::testing::TestWithParam<Placement> {};

TEST_P(PictureClipping, DrawsExactlyThePartOnTheSurface)
{
    const Placement& at = GetParam();
    const Picture picture = SixPatterns();
    for (const bool mirrored : {false, true}) {
        // Patterns 0 and 4 hold transparent pixels and pattern 5 holds none, so clipping is
        // checked with and without skipped pixels.
        for (const int pattern : {0, 4, 5}) {
            SCOPED_TRACE(::testing::Message() << "pattern " << pattern << (mirrored ? " mirrored" : ""));
            Surface dest = Destination(at.DestWidth, at.DestHeight);
            if (mirrored)
                picture.DrawMirrored(dest, at.X, at.Y, pattern);
            else
                picture.Draw(dest, at.X, at.Y, pattern);
            // Pixels outside the cell are compared too, so a draw that writes past its clipped
            // part fails as surely as one that leaves pixels out.
            for (int dy = 0; dy < dest.Height(); ++dy)
                for (int dx = 0; dx < dest.Width(); ++dx)
                    ASSERT_EQ(dest.At(dx, dy), Expected(picture, pattern, mirrored, at.X, at.Y, dx, dy))
                        << "at " << dx << "," << dy;
        }
    }
}

// The JustOff placements sit one step beyond the last visible one: at X = -4 the cell covers
// columns -4 to -1, and at X = 10 it starts right after column 9. Nothing may be drawn for them,
// while OverTheLeftEdge at -2 still shows cell columns 2 and 3.
INSTANTIATE_TEST_SUITE_P(Picture, PictureClipping,
                         ::testing::Values(Placement{"Inside", 10, 8, 3, 2},
                                           Placement{"OverTheLeftEdge", 10, 8, -2, 2},
                                           Placement{"OverTheRightEdge", 10, 8, 8, 2},
                                           Placement{"OverTheTopEdge", 10, 8, 3, -1},
                                           Placement{"OverTheBottomEdge", 10, 8, 3, 6},
                                           Placement{"OverTheTopLeftCorner", 10, 8, -3, -2},
                                           Placement{"OverTheBottomRightCorner", 10, 8, 9, 7},
                                           Placement{"JustOffTheLeft", 10, 8, -4, 2},
                                           Placement{"JustOffTheRight", 10, 8, 10, 2},
                                           Placement{"JustOffTheTop", 10, 8, 3, -3},
                                           Placement{"JustOffTheBottom", 10, 8, 3, 8},
                                           Placement{"AtTheEndsOfInt", 10, 8, INT_MAX, INT_MIN},
                                           Placement{"AtTheOtherEndsOfInt", 10, 8, INT_MIN, INT_MAX},
                                           Placement{"OnASurfaceSmallerThanThePattern", 2, 2, -1, -1},
                                           Placement{"OnAOnePixelSurface", 1, 1, 0, 0},
                                           Placement{"OnAnEmptySurface", 0, 0, 0, 0}), CaseName());

// Opaque 16-pixel tiles, the stage's blocks, whole and cut by every edge.
TEST(Picture, OpaqueTileRowsLandWholeOrClipped)
{
    const Picture tiles = MakePicture("tiles", 16, 16, NumberedSheet(32, 16));
    // The last two placements leave only slivers on the 20 x 24 surface: at -15,20 one column of
    // four pixels, at 19,-15 the single pixel 19,0.
    for (const auto& [x, y] : {std::pair{0, 0}, {5, 3}, {-7, -2}, {14, 9}, {-15, 20}, {19, -15}}) {
        Surface dest = Destination(20, 24);
        tiles.Draw(dest, x, y, 1);
        for (int dy = 0; dy < dest.Height(); ++dy)
            for (int dx = 0; dx < dest.Width(); ++dx) {
                const bool covered = dx >= x && dx < x + 16 && dy >= y && dy < y + 16;
                // Tile 1 begins at sheet column 16, so a cut on the left moves the first column
                // read: with x = -7, destination column 0 shows sheet column 16 + 0 + 7 = 23.
                ASSERT_EQ(dest.At(dx, dy), covered ? Number(16 + dx - x, dy - y) : Background)
                    << "tile at " << x << "," << y << ", pixel " << dx << "," << dy;
            }
    }
}

TEST(Picture, MirroredDrawFlipsTheCellInItsOwnPlace)
{
    // Two 4 x 1 patterns side by side: 0 1 2 3 | 4 5 6 7.
    const Picture picture = MakePicture("row", 4, 1, NumberedSheet(8, 1));
    // The surface is one pixel wider than the cell on each side, so a mirrored cell that moved
    // would overwrite a background pixel.
    Surface plain = Destination(6, 1);
    Surface mirrored = Destination(6, 1);
    picture.Draw(plain, 1, 0, 1);
    picture.DrawMirrored(mirrored, 1, 0, 1);
    EXPECT_EQ(plain.Pixels(), (std::vector<Pixel>{Background, 4, 5, 6, 7, Background}));
    EXPECT_EQ(mirrored.Pixels(), (std::vector<Pixel>{Background, 7, 6, 5, 4, Background}));
}

TEST(Picture, PatternsAreNumberedLeftToRightThenTopToBottom)
{
    const Picture picture = MakePicture("six", CellWidth, CellHeight, NumberedSheet(12, 6));
    const struct {
        int Pattern;
        int Left;
        int Top;
    } cells[] = {{0, 0, 0}, {1, 4, 0}, {2, 8, 0}, {3, 0, 3}, {5, 8, 3}};
    // The first and last pixel of the cell are enough to place it. Pattern 5 must start at 5 % 3 *
    // 4 = 8 and 5 / 3 * 3 = 3, which makes its last pixel 11,5.
    for (const auto& cell : cells) {
        Surface dest = Destination(CellWidth, CellHeight);
        picture.Draw(dest, 0, 0, cell.Pattern);
        EXPECT_EQ(dest.At(0, 0), Number(cell.Left, cell.Top)) << "pattern " << cell.Pattern;
        EXPECT_EQ(dest.At(3, 2), Number(cell.Left + 3, cell.Top + 2)) << "pattern " << cell.Pattern;
    }
}

TEST(Picture, OnlyTheTransparentColourIsSkipped)
{
    Picture picture = SixPatterns();
    Surface keyed = Destination(CellWidth, CellHeight);
    picture.Draw(keyed, 0, 0, 0);
    EXPECT_EQ(keyed.At(0, 0), Background);
    EXPECT_EQ(keyed.At(1, 0), Number(1, 0));

    // Without a transparent colour the same sheet pixel is copied like the others, so the magenta
    // itself must arrive.
    picture.Transparent.reset();
    Surface opaque = Destination(CellWidth, CellHeight);
    picture.Draw(opaque, 0, 0, 0);
    EXPECT_EQ(opaque.At(0, 0), Magenta);
}

TEST(Picture, ADestinationWatchedWithoutPixelsKeepsThem)
{
    const Picture picture = SixPatterns();
    Surface dest = Destination(20, 20);
    const platform::DrawWatch noPixels{.Pixels = false, .OnDraw = nullptr};
    platform::Watch(dest, &noPixels);
    // The cells lie wholly inside the 20 x 20 surface, at offsets from 0 to 5, so it is the watch
    // and not clipping that keeps the pixels unchanged.
    for (int pattern = 0; pattern < picture.PatternCount(); ++pattern) {
        picture.Draw(dest, pattern, 1, pattern);
        picture.DrawMirrored(dest, 2, pattern, pattern);
    }
    EXPECT_EQ(dest.Pixels(), Destination(20, 20).Pixels());
}

TEST(Picture, PatternNumbersOutsideTheCountDrawNothing)
{
    // 13 x 7 holds six whole 4 x 3 cells; the odd column and row belong to no pattern.
    const Picture picture = MakePicture("odd", CellWidth, CellHeight, NumberedSheet(13, 7));
    ASSERT_EQ(picture.PatternCount(), 6);
    // Pattern 6 would start at row 6 / 3 * 3 = 6, which this sheet of 7 rows still has, so a check
    // against the sheet's edge alone would not stop it.
    for (const int pattern : {-1, 6, 7, 9, INT_MAX, INT_MIN}) {
        Surface dest = Destination(20, 20);
        picture.Draw(dest, 0, 0, pattern);
        picture.DrawMirrored(dest, 0, 0, pattern);
        EXPECT_EQ(dest.Pixels(), Destination(20, 20).Pixels()) << "pattern " << pattern;
    }
}

TEST(Picture, PatternCountIsWholeCellsAcrossTimesDown)
{
    const struct {
        int SheetWidth;
        int SheetHeight;
        int PatternWidth;
        int PatternHeight;
        int Count;
    } cases[] = {
        {320, 160, 32, 32, 50}, {48, 16, 16, 16, 3}, {13, 7, 4, 3, 6},  {3, 6, 4, 3, 0},
        {12, 2, 4, 3, 0},       {12, 6, 0, 3, 0},    {12, 6, 4, -1, 0}, {0, 0, 4, 3, 0},
    };
    // 320 x 160 in cells of 32 gives 10 * 5 = 50. A sheet narrower or lower than one cell gives 0,
    // and so must a pattern size of zero or less, where a plain division would divide by zero or
    // give a negative count.
    for (const auto& c : cases) {
        const Picture picture = MakePicture("p", c.PatternWidth, c.PatternHeight, Surface(c.SheetWidth, c.SheetHeight));
        EXPECT_EQ(picture.PatternCount(), c.Count)
            << c.SheetWidth << "x" << c.SheetHeight << " in " << c.PatternWidth << "x" << c.PatternHeight;
    }
}

}  // namespace
