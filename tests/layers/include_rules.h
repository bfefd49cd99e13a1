#pragma once

#include <optional>
#include <string>

// Which folder may include which. The layers, from the bottom:
//   toolbox/text/ and toolbox/checksum/ (plain functions on the standard library: escaping,
//     UTF-8, lines, checksums),
//   platform/ (the common layer: the role headers at its root, what they are made of in the
//     role folders beneath),
//   platform/backends/<name>/ (the backends: headless, sdl, win32, web),
//   game/, chara/, shots/, input/ (the game: the standard library and platform/*.h only; the
//     form in game/ uses the other three, the hero and the shots use the form's blocks and
//     numbers, the pad no other game folder),
//   the rest of toolbox/ (what the programs share on the platform's file calls: output files and
//     folders, the command line; never the game or a backend),
//   everything else (the programs' command line, the replay library, tools, tests, benchmarks).
namespace layers {

// An #include as written: its name and whether it was in angle brackets.
struct Include {
    std::string Name;
    bool Angled;
};

// Why `file` (relative to the source folder, with '/' separators) may not include `include`;
// nothing when it may.
std::optional<std::string> Refusal(const std::string& file, const Include& include);

}  // namespace layers
