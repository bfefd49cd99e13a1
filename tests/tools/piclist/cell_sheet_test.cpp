/*
 * Checks the contact sheet that draws a picture's patterns enlarged, in order and numbered, and
 * the command that writes one such PNG for each picture of a manifest. The tests rest on numbered
 * sheets, where a pixel's colour tells its place: finding the colour of a cell's top left pixel in
 * the output tells where that cell was drawn. From there they compare the enlarged pixels, count
 * the white ink of the label above, or check the order of the cells. The command is tested by
 * decoding its files and comparing them with what NumberedCells gives for the same picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/pictures/picture_png.h"
#include "support/picture_fixtures.h"
#include "tools/piclist/cell_sheet.h"
#include "tools/piclist/commands.h"
#include "tools/piclist/files.h"
#include "toolbox/png/png_encode.h"

namespace {

using picture_test::MakePicture;
using picture_test::MessageOf;
using picture_test::Number;
using picture_test::NumberedSheet;
using platform::Pixel;
using platform::Surface;

constexpr Pixel White = 0xffffff;

// Where colour first stands in the picture, row by row.
std::optional<std::pair<int, int>> Find(const Surface& picture, Pixel colour)
{
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.At(x, y) == colour) return std::pair{x, y};
    // An empty result means the colour is nowhere, which the callers use both as a failure and as
    // the expected answer.
    return std::nullopt;
}

int CountIn(const Surface& picture, int left, int top, int right, int bottom, Pixel colour)
{
    int count = 0;
    // Left and top are clamped because a strip above a cell near the edge may begin at a negative
    // place. Right and bottom are not, so callers must keep them within the picture.
    for (int y = std::max(top, 0); y < bottom; ++y)
        for (int x = std::max(left, 0); x < right; ++x) count += picture.At(x, y) == colour;
    return count;
}

// Three columns and two rows of 4 x 3 patterns on a numbered sheet: every pixel tells where it came
// from.
platform::Picture SixCells(std::optional<Pixel> transparent = std::nullopt)
{
    return MakePicture("cells", 4, 3, NumberedSheet(12, 6), transparent);
}

TEST(NumberedCells, EveryCellStandsEnlargedInTheSheetsOrder)
{
    const Surface out = piclist::NumberedCells(SixCells());
    std::optional<std::pair<int, int>> last;
    for (int n = 0; n < 6; ++n) {
        // Cells count along the rows of three: cell 4 is column 1, row 1, so its pixels begin at
        // 4,3 on the sheet.
        const int sheetLeft = 4 * (n % 3);
        const int sheetTop = 3 * (n / 3);
        const auto at = Find(out, Number(sheetLeft, sheetTop));
        ASSERT_TRUE(at) << "cell " << n << " is not drawn";
        // Each sheet pixel has to fill a square of CellScale by CellScale, so dividing the offset
        // by CellScale gives the sheet pixel it came from.
        for (int y = 0; y < 3 * piclist::CellScale; ++y)
            for (int x = 0; x < 4 * piclist::CellScale; ++x)
                ASSERT_EQ(out.At(at->first + x, at->second + y),
                          Number(sheetLeft + x / piclist::CellScale, sheetTop + y / piclist::CellScale))
                    << "cell " << n << " at " << x << "," << y;
        // Left to right, then the next row below.
        if (last) {
            // Cells 1, 2, 4 and 5 stand in the row of the cell before them and further right. Cell
            // 3 starts a row, so only being lower counts.
            const bool onward =
                n % 3 != 0 ? at->second == last->second && at->first > last->first : at->second > last->second;
            EXPECT_TRUE(onward) << "cell " << n << " is out of order";
        }
        last = at;
    }
}

TEST(NumberedCells, EachCellIsLabelledWithItsNumberAboveIt)
{
    // Twelve cells so that one number has two digits.
    const platform::Picture picture = MakePicture("cells", 2, 2, NumberedSheet(24, 2));
    const Surface out = piclist::NumberedCells(picture);
    std::vector<int> ink;
    for (int n = 0; n < 12; ++n) {
        const auto at = Find(out, Number(2 * n, 0));
        ASSERT_TRUE(at);
        // The number is looked for in a strip 16 wide and 12 high that ends just above the cell.
        ink.push_back(CountIn(out, at->first, at->second - 12, at->first + 16, at->second, White));
        EXPECT_GT(ink.back(), 0) << "cell " << n << " has no number";
        EXPECT_EQ(CountIn(out, at->first, at->second, at->first + 4, at->second + 4, White), 0)
            << "ink over cell " << n;
    }
    // The digits are not read, only their ink counted, so these two comparisons are what tells one
    // number from another.
    EXPECT_NE(ink[1], ink[8]) << "1 and 8 written alike";
    EXPECT_GT(ink[10], ink[1]) << "10 written as one digit";
}

TEST(NumberedCells, TransparentPixelsShowAsACheckerboard)
{
    const Pixel key = Number(1, 1);
    const Surface out = piclist::NumberedCells(SixCells(key));
    EXPECT_FALSE(Find(out, key)) << "the transparent colour is drawn as a colour";
    const Surface plain = piclist::NumberedCells(SixCells());
    // The same colour does show when nothing is transparent, so its absence above is due to the
    // key.
    ASSERT_TRUE(Find(plain, key));
    EXPECT_EQ(out.Width(), plain.Width());
    EXPECT_EQ(out.Height(), plain.Height());
}

TEST(NumberedCells, APictureWithoutAPatternIsAnError)
{
    // A pattern 8 wide does not fit even once on a sheet 4 wide, which leaves no cell to draw.
    EXPECT_EQ(MessageOf([] { piclist::NumberedCells(MakePicture("wide", 8, 2, NumberedSheet(4, 2))); }),
              "画像 wide にパターンがありません");
}

TEST(CellsCommand, WritesAPictureForEachPictureOfTheManifest)
{
    picture_test::TempFolder folder;
    picture_test::WriteFile(folder / "a.png", toolbox::EncodePicturePng(NumberedSheet(12, 6), std::nullopt));
    picture_test::WriteFile(folder / "art.manifest",
                            "picture first a.png 4x3 transparent=none\npicture second a.png 6x6 transparent=none\n");
    // Neither out nor cells exists yet, so the command has to make both.
    piclist::WriteCells(folder / "art.manifest", folder / "out" / "cells");
    // Both pictures share one sheet, cut into six patterns of 4 x 3 or two of 6 x 6, so a mix-up
    // of their sizes would show in the pixels.
    for (const auto& [name, width] : {std::pair{"first", 4}, std::pair{"second", 6}}) {
        const auto png = picture_test::ReadFile(folder / "out" / "cells" / (std::string(name) + ".png"));
        const Surface written = platform::DecodePicturePng(piclist::AsBytes(png), std::nullopt);
        const Surface expected =
            piclist::NumberedCells(MakePicture(name, width, width == 4 ? 3 : 6, NumberedSheet(12, 6)));
        EXPECT_EQ(written.Pixels(), expected.Pixels()) << name;
    }
}

}  // namespace
