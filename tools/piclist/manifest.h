#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"

namespace piclist {

// A recoloured copy of patterns First to Last into the cells Offset further on.
struct Swap {
    int First = 0;
    int Last = 0;
    int Offset = 0;
    std::map<platform::Pixel, platform::Pixel> Mapping;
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
