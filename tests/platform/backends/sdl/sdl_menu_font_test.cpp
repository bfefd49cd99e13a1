/*
 * Checks the glyph ranges built from a menu's captions, as ImGui would read them. Each test passes
 * a menu to CaptionGlyphRanges and probes the result with Covers, for characters that must be in
 * and for ones that must stay out. GameMenu holds captions at two levels, so a builder that
 * skipped the submenus would fail.
 */
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/sdl/sdl_font.h"

namespace {

using platform::MenuItem;
using platform::sdl::CaptionGlyphRanges;

bool Covers(const std::vector<ImWchar>& ranges, unsigned c)
{
    // Ranges are inclusive first and last pairs. With {0x20, 0x7E, 0} the first pair is tested,
    // then i is 2 and the lone 0 has no partner, so the loop ends.
    for (std::size_t i = 0; i + 1 < ranges.size() && ranges[i] != 0; i += 2)
        if (c >= ranges[i] && c <= ranges[i + 1]) return true;
    return false;
}

const std::vector<MenuItem> GameMenu{
    {"File1", "ファイル", nullptr, {{"Exit1", "終了", [] {}, {}}}},
    {"Show1", "画面", nullptr, {{"N1", "標準", [] {}, {}}, {"N2", "２倍", [] {}, {}}}},
};

TEST(SdlMenuFont, GlyphsCoverPrintableAsciiAndTheCaptionsOfEveryLevel)
{
    const std::vector<ImWchar> ranges = CaptionGlyphRanges(GameMenu);
    ASSERT_FALSE(ranges.empty());
    EXPECT_EQ(ranges.back(), 0) << "ImGui reads the ranges up to a 0";
    for (unsigned c = 0x20; c <= 0x7E; ++c) EXPECT_TRUE(Covers(ranges, c)) << std::hex << c;
    for (const char32_t c : std::u32string_view(U"ファイル終了画面標準２倍")) EXPECT_TRUE(Covers(ranges, c)) << std::hex << unsigned(c);
}

TEST(SdlMenuFont, GlyphsLeaveOutCharactersNoCaptionUses)
{
    const std::vector<ImWchar> ranges = CaptionGlyphRanges(GameMenu);
    // Neighbours of caption characters, a control code and Latin-1 stay out of the atlas.
    for (const unsigned c : {0x1Fu, 0x7Fu, 0xE9u, 0x30A0u, 0x30EBu + 1, 0xFF13u, 0x3042u})
        EXPECT_FALSE(Covers(ranges, c)) << std::hex << c;
}

TEST(SdlMenuFont, AnEmptyMenuStillHasAscii)
{
    const std::vector<ImWchar> ranges = CaptionGlyphRanges({});
    EXPECT_TRUE(Covers(ranges, 'A'));
    EXPECT_FALSE(Covers(ranges, 0x3042));
}

}  // namespace
