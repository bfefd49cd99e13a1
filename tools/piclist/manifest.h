#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"

namespace piclist {

using Palette = std::map<platform::Pixel, platform::Pixel>;

// A recoloured copy of patterns First to Last into the cells Offset further on.
struct Swap {
    int First = 0;
    int Last = 0;
    int Offset = 0;
    std::shared_ptr<const Palette> Mapping;  // the palette line's, shared by every swap that names it
    std::string Location;  // "<manifest>:<line>", for messages
};

// One picture of the list: a PNG sheet cut into patterns, with the swaps that follow it.
struct SheetEntry {
    std::string Name;
    std::filesystem::path Sheet;
    int PatternWidth = 0;
    int PatternHeight = 0;
    std::optional<platform::Pixel> Transparent;
    std::vector<Swap> Swaps;
    std::string Location;
};

// What one manifest may ask for, checked line by line as it is read, before any sheet is: at most
// platform::MaxPictures pictures, MaxSwaps swap lines, MaxPaletteColours colour pairs in all its
// palettes, and MaxSwappedPixels pixels copied by its swaps together (each swap's patterns times
// its pattern's pixels).
constexpr std::size_t MaxSwaps = 65536;
constexpr std::size_t MaxPaletteColours = 65536;
constexpr std::uint64_t MaxSwappedPixels = std::uint64_t{1} << 26;

// The pictures of a manifest in list order, at least one, their names all different. Sheet paths
// are taken relative to folder; errors raise platform::Error "<fileName>:<line>: <what is wrong>".
std::vector<SheetEntry> ParseManifest(std::string_view text, const std::filesystem::path& folder,
                                      const std::string& fileName);
std::vector<SheetEntry> ReadManifest(const std::filesystem::path& path);

// "#rrggbb" (either case); nothing for any other text.
std::optional<platform::Pixel> ParseColour(std::string_view text);
// "#rrggbb" in lower case.
std::string FormatColour(platform::Pixel colour);
// The longest picture name, in bytes: "<index>-<name>.png" stays within the 255-byte file names
// of every system.
constexpr std::size_t MaxNameLength = 200;
// A name that is one manifest word and safe inside a file name on every system: well-formed
// UTF-8 without blanks, control characters, bidirectional or invisible format characters (which
// would make a listing or a file name read as something else), path separators or characters
// Windows refuses (< > : " | ? *), at most MaxNameLength bytes, and not starting a comment.
bool IsPlainName(std::string_view name);

}  // namespace piclist
