#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/display.h"

// The program's icon: one pattern of the hero's sheet, at the sizes desktops and Explorer ask for.
namespace icon {

// Straight (not premultiplied) RGBA, row after row.
struct Rgba {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Bytes;
};

// One pattern of a picture on a square as wide as its longer side, its transparent colour
// cleared, moved by whole pixels so that its drawn part sits in the middle. Raises
// platform::Error when the picture has no such pattern or the pattern is empty.
Rgba CutPattern(const platform::Picture& picture, int pattern);
// The picture at size x size: each new pixel is the average of the area it covers (whole pixels
// at whole multiples, so pixel art stays sharp when it grows), weighted by opacity.
Rgba Scale(const Rgba& picture, int size);
std::vector<std::uint8_t> EncodePng(const Rgba& picture);
// An .ico file holding one PNG-compressed image per size (Windows Vista and later read these).
std::vector<std::uint8_t> EncodeIco(std::span<const Rgba> pictures);
// The picture's size and bytes as the body of a C++ array initialiser ("W, H, r, g, b, a, ..."),
// for a program that carries its icon inside (the Linux window's icon). The size is one byte each:
// Raises platform::Error above 255.
std::string EncodeArrayText(const Rgba& picture);

}  // namespace icon
