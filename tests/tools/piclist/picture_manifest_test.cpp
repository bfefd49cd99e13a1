/*
 * Checks how the text of a picture manifest becomes a list of sheet entries, and which message
 * each kind of bad line raises. The text is read from top to bottom: a swap belongs to the picture
 * above it and needs a palette already defined, so the order of the lines is part of what is
 * tested. Good input is compared field by field, while bad input goes through a table in which one
 * bad line follows two good ones. The small helpers for colours and plain names are tested
 * directly at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/picture_fixtures.h"
#include "platform/error.h"
#include "tools/piclist/manifest.h"
#include "support/cases.h"

namespace {

using picture_test::MessageOf;
using piclist::ParseManifest;
using piclist::SheetEntry;

// Sheet paths are taken from the folder art, and m.manifest is the name that locations and errors
// begin with. Neither has to exist, since only text is parsed.
std::vector<SheetEntry> Parse(const std::string& text) { return ParseManifest(text, "art", "m.manifest"); }

TEST(Manifest, ReadsPicturesPalettesAndSwaps)
{
    // The text mixes both kinds of line ending, a tab between words, comments in three places and
    // a last line without an end. The # that begins a colour must not be taken for a comment.
    const auto entries = Parse(
        "# the hero and his charging colours\r\n"
        "\n"
        "picture hero hero.png 32x32 transparent=#FF00ff   # magenta is clear\r\n"
        "palette cyan #102030=#00ffff\t#405060=#e0ffff\n"
        "   # an indented comment\n"
        "swap 10-16 +10 cyan\n"
        "swap 40 +1 cyan\n"
        "picture tiles sub/tiles.png 16x8 transparent=none\n"
        "swap 0 +0 cyan");

    ASSERT_EQ(entries.size(), 2u);
    const SheetEntry& hero = entries[0];
    EXPECT_EQ(hero.Name, "hero");
    EXPECT_EQ(hero.Sheet, std::filesystem::path("art") / "hero.png");
    EXPECT_EQ(hero.PatternWidth, 32);
    EXPECT_EQ(hero.PatternHeight, 32);
    EXPECT_EQ(hero.Transparent, 0xff00ffu);
    EXPECT_EQ(hero.Location, "m.manifest:3");
    ASSERT_EQ(hero.Swaps.size(), 2u);
    const std::map<platform::Pixel, platform::Pixel> cyan{{0x102030, 0x00ffff}, {0x405060, 0xe0ffff}};
    // Patterns 10 to 16 with a shift of 10 go to 20 to 26. Both ends of the range belong to it.
    EXPECT_EQ(hero.Swaps[0].First, 10);
    EXPECT_EQ(hero.Swaps[0].Last, 16);
    EXPECT_EQ(hero.Swaps[0].Offset, 10);
    EXPECT_EQ(*hero.Swaps[0].Mapping, cyan);
    EXPECT_EQ(hero.Swaps[0].Location, "m.manifest:6");
    EXPECT_EQ(hero.Swaps[1].First, 40);
    // A single number is a range of one, with the same first and last pattern.
    EXPECT_EQ(hero.Swaps[1].Last, 40);
    EXPECT_EQ(hero.Swaps[1].Offset, 1);

    const SheetEntry& tiles = entries[1];
    EXPECT_EQ(tiles.Sheet, std::filesystem::path("art") / "sub" / "tiles.png");
    EXPECT_EQ(tiles.PatternWidth, 16);
    EXPECT_EQ(tiles.PatternHeight, 8);
    EXPECT_FALSE(tiles.Transparent.has_value());
    // The palette was defined below the hero's line and still serves here: palettes hold for the
    // rest of the manifest, while swaps go to the latest picture only.
    ASSERT_EQ(tiles.Swaps.size(), 1u);
    EXPECT_EQ(tiles.Swaps[0].Offset, 0);
}

TEST(Manifest, AManifestWithoutPicturesIsRefused)
{
    // There is no line to blame, so the message has the manifest's name without a number.
    EXPECT_EQ(MessageOf([] { Parse(""); }), "m.manifest: picture の行がありません");
    EXPECT_EQ(MessageOf([] { Parse("# nothing\n\n   \n"); }), "m.manifest: picture の行がありません");
}

// Message leaves out the place, which the test puts in front of it.
struct BadLine {
    const char* Name;
    const char* Text;
    const char* Message;
};

class BadManifestLine : public ::testing::TestWithParam<BadLine> {};

// Each bad line comes third, after a good picture and palette, and the error names that line.
TEST_P(BadManifestLine, RaisesErrorAtItsLine)
{
    // Many cases lean on these two lines: picture a and palette p make the repeated names fail,
    // and the swap cases need a picture above them and a palette to name. Changing either line can
    // make a case fail for another reason than the one it is there for.
    const std::string text = std::string("picture a a.png 2x2 transparent=none\npalette p #000000=#ffffff\n") +
                             GetParam().Text + "\n";
    EXPECT_EQ(MessageOf([&] { Parse(text); }), std::string("m.manifest:3: ") + GetParam().Message);
}

// Apart from its one fault each line is well formed, so the expected message can only come from
// that fault. 0x32 is a width of zero and a height of 32, not a hexadecimal number. The numbers of
// eleven digits do not fit in 32 bits and have to be refused as written, not wrapped round to
// something that passes. Keywords are matched with their case, so Picture is unknown.
INSTANTIATE_TEST_SUITE_P(
    Manifest, BadManifestLine,
    ::testing::Values(
        BadLine{"UnknownKeyword", "pictures a a.png 2x2 transparent=none", "不明な指示です: pictures"},
        BadLine{"KeywordInCapitals", "Picture a a.png 2x2 transparent=none", "不明な指示です: Picture"},
        BadLine{"PictureWithoutTransparency", "picture a a.png 2x2",
                "picture の書式は picture <名前> <シート.png> <幅>x<高さ> transparent=<#rrggbb|none> です"},
        BadLine{"PictureWithAnExtraWord", "picture a a.png 2x2 transparent=none extra",
                "picture の書式は picture <名前> <シート.png> <幅>x<高さ> transparent=<#rrggbb|none> です"},
        BadLine{"NameWithSlash", "picture a/b a.png 2x2 transparent=none", "画像名に使えない文字があります: a/b"},
        BadLine{"NameWithBackslash", "picture a\\b a.png 2x2 transparent=none", "画像名に使えない文字があります: a\\b"},
        BadLine{"NameWithHash", "picture #a a.png 2x2 transparent=none", "画像名に使えない文字があります: #a"},
        BadLine{"NameWithQuestionMark", "picture a? a.png 2x2 transparent=none", "画像名に使えない文字があります: a?"},
        BadLine{"NameUsedTwice", "picture a a.png 2x2 transparent=none", "画像名 a はもう使われています (m.manifest:1)"},
        BadLine{"SizeWithoutX", "picture a a.png 32 transparent=none", "パターンの大きさが正しくありません: 32"},
        BadLine{"SizeWithoutHeight", "picture a a.png 32x transparent=none", "パターンの大きさが正しくありません: 32x"},
        BadLine{"SizeWithoutWidth", "picture a a.png x32 transparent=none", "パターンの大きさが正しくありません: x32"},
        BadLine{"SizeWidthZero", "picture a a.png 0x32 transparent=none", "パターンの大きさが正しくありません: 0x32"},
        BadLine{"SizeTooTall", "picture a a.png 32x4097 transparent=none", "パターンの大きさが正しくありません: 32x4097"},
        BadLine{"SizeNegative", "picture a a.png 32x-1 transparent=none", "パターンの大きさが正しくありません: 32x-1"},
        BadLine{"SizeThreeParts", "picture a a.png 32x32x32 transparent=none", "パターンの大きさが正しくありません: 32x32x32"},
        BadLine{"SizeHuge", "picture a a.png 99999999999x1 transparent=none", "パターンの大きさが正しくありません: 99999999999x1"},
        BadLine{"TransparencyWithoutKey", "picture a a.png 2x2 none", "transparent=<#rrggbb|none> がありません: none"},
        BadLine{"TransparencyEmpty", "picture a a.png 2x2 transparent=", "透明色が正しくありません: "},
        BadLine{"TransparencyFiveDigits", "picture a a.png 2x2 transparent=#ff00f", "透明色が正しくありません: #ff00f"},
        BadLine{"TransparencySevenDigits", "picture a a.png 2x2 transparent=#ff00ff0", "透明色が正しくありません: #ff00ff0"},
        BadLine{"TransparencyNotHex", "picture a a.png 2x2 transparent=#gg00ff", "透明色が正しくありません: #gg00ff"},
        BadLine{"TransparencyWithoutHash", "picture a a.png 2x2 transparent=ff00ff", "透明色が正しくありません: ff00ff"},
        BadLine{"PaletteWithoutSwaps", "palette q", "palette の書式は palette <id> #rrggbb=#rrggbb ... です"},
        BadLine{"PaletteTwice", "palette p #000000=#ff0000", "パレット p はもうあります"},
        BadLine{"PaletteSwapWithoutTarget", "palette q #000000", "色の置き換えが正しくありません: #000000"},
        BadLine{"PaletteTargetFiveDigits", "palette q #000000=#ff000", "色の置き換えが正しくありません: #000000=#ff000"},
        BadLine{"PaletteSwapThreeColours", "palette q #000000=#ff0000=#00ff00", "色の置き換えが正しくありません: #000000=#ff0000=#00ff00"},
        BadLine{"PaletteColourByName", "palette q red=#ff0000", "色の置き換えが正しくありません: red=#ff0000"},
        BadLine{"PaletteColourTwice", "palette q #000000=#ff0000 #000000=#00ff00", "色 #000000 が二度置き換えられています"},
        BadLine{"SwapWithoutPalette", "swap 1 +1", "swap の書式は swap <最初>[-<最後>] +<ずらす数> <パレット id> です"},
        BadLine{"SwapWithAnExtraWord", "swap 1 +1 p extra", "swap の書式は swap <最初>[-<最後>] +<ずらす数> <パレット id> です"},
        BadLine{"SwapUnknownPalette", "swap 1 +1 q", "パレット q がありません"},
        BadLine{"SwapRangeBackwards", "swap 5-3 +1 p", "パターンの範囲が正しくありません: 5-3"},
        BadLine{"SwapRangeNegative", "swap -1 +1 p", "パターンの範囲が正しくありません: -1"},
        BadLine{"SwapRangeOpen", "swap 1- +1 p", "パターンの範囲が正しくありません: 1-"},
        BadLine{"SwapRangeNotNumbers", "swap a-b +1 p", "パターンの範囲が正しくありません: a-b"},
        BadLine{"SwapShiftWithoutPlus", "swap 1 1 p", "ずらす数は +<数> で書きます: 1"},
        BadLine{"SwapShiftNegative", "swap 1 +-1 p", "ずらす数は +<数> で書きます: +-1"},
        BadLine{"SwapShiftTwoPluses", "swap 1 ++1 p", "ずらす数は +<数> で書きます: ++1"},
        BadLine{"SwapShiftHuge", "swap 1 +99999999999 p", "ずらす数は +<数> で書きます: +99999999999"}),
    CaseName());

TEST(Manifest, ASwapNeedsAPictureBeforeIt)
{
    EXPECT_EQ(MessageOf([] { Parse("palette p #000000=#ffffff\nswap 0 +1 p\n"); }),
              "m.manifest:2: swap の前に picture がありません");
}

TEST(Manifest, APaletteIsDefinedBeforeItsSwaps)
{
    EXPECT_EQ(MessageOf([] { Parse("picture a a.png 1x1 transparent=none\nswap 0 +1 p\npalette p #000000=#ffffff\n"); }),
              "m.manifest:2: パレット p がありません");
}

TEST(Manifest, ReadingAMissingManifestNamesIt)
{
    picture_test::TempFolder folder;
    const auto path = folder / "none.manifest";
    // The file could not be opened, so the path stands alone, without a line number.
    EXPECT_EQ(MessageOf([&] { piclist::ReadManifest(path); }), path.string() + ": ファイルが見つかりません");
}

TEST(Manifest, ColoursAreSixHexDigits)
{
    // The entries with a sign, a space or 0x are seven characters long like a good colour, so a
    // check of the length alone would let them through to a number parser that may accept them.
    // Two others are one digit short and one digit long.
    const struct {
        const char* Text;
        std::optional<platform::Pixel> Colour;
    } cases[] = {
        {"#ff00ff", 0xff00ff}, {"#FF00Ff", 0xff00ff}, {"#000000", 0x000000}, {"#0a0b0c", 0x0a0b0c},
        {"ff00ff", std::nullopt}, {"#ff00f", std::nullopt}, {"#ff00ff0", std::nullopt}, {"#ff 0ff", std::nullopt},
        {"#-12345", std::nullopt}, {"#+12345", std::nullopt}, {"#0x1234", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(piclist::ParseColour(c.Text), c.Colour) << c.Text;
    // Formatting keeps the leading zero and uses small letters, so the result parses back to the
    // same colour.
    EXPECT_EQ(piclist::FormatColour(0x0a0b0c), "#0a0b0c");
    EXPECT_EQ(piclist::FormatColour(0xff00ff), "#ff00ff");
}

TEST(Manifest, PlainNamesAreOneWordAndNoPath)
{
    // A # is refused only at the start, so x# passes and #a below does not. Dots and letters
    // outside ASCII are allowed.
    for (const char* name : {"hero", "タイル", "a.b", "..", "x#"}) EXPECT_TRUE(piclist::IsPlainName(name)) << name;
    for (const char* name : {"", "a b", "a\tb", "a/b", "a\\b", "#a", "a\nb", "a\x7f"})
        EXPECT_FALSE(piclist::IsPlainName(name)) << name;
}

}  // namespace
