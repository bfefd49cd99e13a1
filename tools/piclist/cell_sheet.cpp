/*
 * Draws a numbered contact sheet of a picture's patterns. NumberedCells works out the layout from
 * the pattern count and the widest number, then for each cell fills the background, writes the
 * number and copies the enlarged pixels. All drawing after the first fill goes through FillBox,
 * which clips to the surface.
 */
#include "tools/piclist/cell_sheet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/error.h"

namespace piclist {
namespace {

constexpr platform::Pixel Grid = 0x505050;
constexpr platform::Pixel Label = 0x202020;
constexpr platform::Pixel Ink = 0xffffff;
constexpr platform::Pixel CheckLight = 0xc8c8c8;
constexpr platform::Pixel CheckDark = 0x989898;

// Digits 3 pixels wide and 5 high, a row a byte, the leftmost pixel in bit 2; drawn DigitScale
// times, with a pixel's gap between them.
constexpr std::array<std::array<std::uint8_t, 5>, 10> Digits{{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};
constexpr int DigitScale = 2;
constexpr int DigitAdvance = 4 * DigitScale;
constexpr int Margin = 2;
// Five digit rows at double size plus a margin above and below: 10 + 4 = 14 pixels.
constexpr int LabelHeight = 5 * DigitScale + 2 * Margin;
constexpr int Gap = 2;

void FillBox(platform::Surface& to, int left, int top, int width, int height, platform::Pixel colour)
{
    for (int y = std::max(top, 0); y < std::min(top + height, to.Height()); ++y)
        for (int x = std::max(left, 0); x < std::min(left + width, to.Width()); ++x) to.Set(x, y, colour);
}

// The number must not be negative, as each character of its text is used as an index into Digits.
void WriteNumber(platform::Surface& to, int left, int top, int number)
{
    const std::string text = std::to_string(number);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto& glyph = Digits[static_cast<std::size_t>(text[i] - '0')];
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                if (glyph[row] & (4 >> column))
                    FillBox(to, left + static_cast<int>(i) * DigitAdvance + column * DigitScale, top + row * DigitScale,
                            DigitScale, DigitScale, Ink);
    }
}

}  // namespace

platform::Surface NumberedCells(const platform::Picture& picture)
{
    const int count = picture.PatternCount();
    if (count == 0) throw platform::Error("画像 " + picture.Name + " にパターンがありません");
    const int columns = picture.Pixels.Width() / picture.PatternWidth;
    // Rounded up so that a part-filled last row is kept: 10 patterns in 4 columns give 13 / 4 = 3
    // rows.
    const int rows = (count + columns - 1) / columns;
    // Numbers start at 0, so the widest is count - 1: 10 patterns need one digit, 11 need two.
    const int digits = static_cast<int>(std::to_string(std::max(count - 1, 0)).size());
    // A narrow pattern must still leave room for its number: 8 pixels enlarge to 16, but three
    // digits need 3 * 8 + 4 = 28.
    const int cellWidth = std::max(picture.PatternWidth * CellScale, digits * DigitAdvance + 2 * Margin);
    const int cellHeight = LabelHeight + picture.PatternHeight * CellScale;
    platform::Surface out(Gap + columns * (cellWidth + Gap), Gap + rows * (cellHeight + Gap));
    out.Fill(Grid);
    for (int n = 0; n < count; ++n) {
        const int left = Gap + (n % columns) * (cellWidth + Gap);
        const int top = Gap + (n / columns) * (cellHeight + Gap);
        FillBox(out, left, top, cellWidth, cellHeight, Label);
        WriteNumber(out, left + Margin, top + Margin, n);
        const int sheetLeft = (n % columns) * picture.PatternWidth;
        const int sheetTop = (n / columns) * picture.PatternHeight;
        for (int y = 0; y < picture.PatternHeight; ++y) {
            for (int x = 0; x < picture.PatternWidth; ++x) {
                platform::Pixel p = picture.Pixels.At(sheetLeft + x, sheetTop + y);
                // A picture without a transparent colour never matches here, as an empty optional
                // equals no pixel. The squares are 4 source pixels wide and counted from the
                // cell's own corner, so each cell's pattern starts light.
                if (p == picture.Transparent) p = ((x / 4 + y / 4) % 2 == 0) ? CheckLight : CheckDark;
                FillBox(out, left + x * CellScale, top + LabelHeight + y * CellScale, CellScale, CellScale, p);
            }
        }
    }
    return out;
}

}  // namespace piclist
