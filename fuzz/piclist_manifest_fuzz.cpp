// Any text given to the pack tool's manifest reader either becomes sheet entries or raises Error
// naming its line. The palette swaps of what it accepts, done on a sheet of the entry's pattern
// size, either stay inside the sheet or raise Error: nothing else may be thrown, and no pixel
// outside the sheet may be touched.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/error.h"
#include "tools/piclist/manifest.h"
#include "tools/piclist/palette_swap.h"

namespace {

// Sheets stay small: a few cells of each entry's patterns, at most 64 pixels each way.
constexpr int MaxSide = 64;

void SwapOnASheet(const piclist::SheetEntry& entry, std::size_t seed)
{
    const int width = std::clamp(entry.PatternWidth * static_cast<int>(1 + seed % 4), 1, MaxSide);
    const int height = std::clamp(entry.PatternHeight * static_cast<int>(1 + seed / 4 % 3), 1, MaxSide);
    platform::Surface sheet(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) sheet.Set(x, y, static_cast<platform::Pixel>((x * 7 + y * 13) % 5) * 0x3f3f3f);
    try {
        const platform::Surface swapped = piclist::ApplySwaps(sheet, entry);
        if (swapped.Width() != width || swapped.Height() != height) std::abort();
    } catch (const platform::Error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<piclist::SheetEntry> entries;
    try {
        entries = piclist::ParseManifest(text, "sheets", "fuzz.manifest");
    } catch (const platform::Error& error) {
        if (std::string_view(error.what()).rfind("fuzz.manifest", 0) != 0) std::abort();
        return 0;
    }
    for (const piclist::SheetEntry& entry : entries) {
        if (!piclist::IsPlainName(entry.Name) || entry.PatternWidth < 1 || entry.PatternHeight < 1) std::abort();
        SwapOnASheet(entry, size);
    }
    return 0;
}
