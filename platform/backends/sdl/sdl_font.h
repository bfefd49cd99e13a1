#pragma once

#include <string>
#include <vector>

#include <imgui.h>

#include "platform/app.h"

namespace platform::sdl {

// A font file and the face inside it.
struct FontFile {
    std::string Path;
    int Index = 0;
};

// The system's font for Japanese text, found through fontconfig. Raises Error when there is no
// scalable font that covers Japanese.
FontFile FindJapaneseFont();

// Glyph ranges in ImGui's form (pairs of first and last, then a 0) that cover printable ASCII
// and every character of the captions, sub-menus included. Keeping the atlas to these characters
// keeps it small and quick to build.
std::vector<ImWchar> CaptionGlyphRanges(const std::vector<MenuItem>& menu);

}  // namespace platform::sdl
