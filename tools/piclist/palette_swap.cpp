/*
 * Copies ranges of a sheet's patterns to other cells of the same sheet in new colours. ApplySwaps
 * works through an entry's swaps in order, checking each one's range and colours before CopyCell
 * draws it. Reads come from the untouched sheet and writes go to a copy, so where targets overlap
 * the later swap wins. A failed check throws, and the partly drawn copy is dropped.
 */
#include "tools/piclist/palette_swap.h"

#include <cstdint>
#include <string>
#include <unordered_set>

#include "platform/error.h"

namespace piclist {
namespace {

struct Cell {
    int Left = 0;
    int Top = 0;
};

void CopyCell(const platform::Surface& from, Cell source, platform::Surface& to, Cell target,
              const SheetEntry& entry, const Swap& swap)
{
    for (int y = 0; y < entry.PatternHeight; ++y) {
        for (int x = 0; x < entry.PatternWidth; ++x) {
            const platform::Pixel p = from.At(source.Left + x, source.Top + y);
            const auto mapped = swap.Mapping->find(p);
            const bool keep = p == entry.Transparent || mapped == swap.Mapping->end();
            to.Set(target.Left + x, target.Top + y, keep ? p : mapped->second);
        }
    }
}

// A swap that maps a colour the sheet does not hold recolours nothing with it: after the sheet is
// redrawn in other colours its variants would silently come out as plain copies.
void RequireColoursInSheet(const std::unordered_set<platform::Pixel>& colours, const SheetEntry& entry, const Swap& swap)
{
    // Looks at the whole sheet, not only the patterns this swap copies.
    for (const auto& [from, to] : *swap.Mapping)
        if (!colours.contains(from))
            throw platform::Error(swap.Location + ": 置き換える色 " + FormatColour(from) + " がシート " +
                                  entry.Sheet.filename().string() + " にありません");
}

}  // namespace

platform::Surface ApplySwaps(const platform::Surface& sheet, const SheetEntry& entry)
{
    const int columns = sheet.Width() / entry.PatternWidth;
    // Partial cells at the right and bottom edges do not count: a 100x64 sheet of 32x32 patterns
    // has 3 * 2 = 6, and pattern 4 starts at (32, 32).
    const std::int64_t count = std::int64_t{columns} * (sheet.Height() / entry.PatternHeight);
    const auto cell = [&](std::int64_t pattern) {
        return Cell{static_cast<int>(pattern % columns) * entry.PatternWidth,
                    static_cast<int>(pattern / columns) * entry.PatternHeight};
    };
    // Must run before cell: a sheet narrower than one pattern has no columns, and the count of 0
    // throws here before cell divides by them.
    const auto require = [&](const Swap& swap, std::int64_t pattern, const std::string& role) {
        if (pattern >= count)
            throw platform::Error(swap.Location + ": " + role + "のパターン " + std::to_string(pattern) +
                                  " がシートにありません (パターン数 " + std::to_string(count) + ")");
    };
    platform::Surface result = sheet;
    // The sheet's colours once, however many swaps look them up.
    std::unordered_set<platform::Pixel> colours;
    if (!entry.Swaps.empty()) colours.insert(sheet.Pixels().begin(), sheet.Pixels().end());
    for (const Swap& swap : entry.Swaps) {
        require(swap, swap.Last, "元");
        // Added in 64 bits, as two large ints could overflow.
        require(swap, std::int64_t{swap.Last} + swap.Offset, "移し先");
        RequireColoursInSheet(colours, entry, swap);
        for (std::int64_t n = swap.First; n <= swap.Last; ++n)
            CopyCell(sheet, cell(n), result, cell(n + swap.Offset), entry, swap);
    }
    return result;
}

}  // namespace piclist
