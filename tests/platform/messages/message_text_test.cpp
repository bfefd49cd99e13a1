/*
 * Checks how platform::WrapMessage breaks a message into lines for a box of limited width. The
 * helpers split the result, measure it in columns and strip its blanks, so that the tests can look
 * at line content, width and lost characters separately.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/messages/message_text.h"

namespace {

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Columns as a message box shows them: two for kana and kanji, one for the rest.
std::size_t Columns(const std::string& line)
{
    std::size_t columns = 0;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 0x80 to 0xbf continue a character and add nothing, so a character counts once, at
        // its lead byte: あ is e3 81 82 and gives 2.
        if (byte < 0x80 || (byte >= 0xc0 && byte < 0xe0)) columns += 1;
        else if (byte >= 0xe0) columns += 2;
    }
    return columns;
}

// Wrapping may turn a blank into a break, so texts are compared without either; what remains must
// match byte for byte.
std::string WithoutBreaks(std::string text)
{
    std::string out;
    for (const char c : text)
        if (c != '\n' && c != ' ') out += c;
    return out;
}

TEST(MessageText, APathStandsOnALineOfItsOwnAndNoLineIsTooWide)
{
    const std::string path = "/home/player/games/tavrin/image/tavrin/normal.dxg";
    const std::string text = "画像リストファイル \"" + path +
                             "\" を読み込めません: 形式が正しくありません (画像 0: PNG の長さ (4660) がファイルの残りを超えています)";
    const std::string shown = platform::WrapMessage(text);
    const std::vector<std::string> lines = LinesOf(shown);
    ASSERT_GE(lines.size(), 3u) << shown;
    EXPECT_EQ(lines[0], "画像リストファイル");
    EXPECT_EQ(lines[1], "\"" + path + "\"");
    for (const std::string& line : lines) {
        EXPECT_LE(Columns(line), platform::MessageColumns) << line;
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ') << line;
        EXPECT_NE(line.back(), ' ') << line;
    }
    EXPECT_EQ(WithoutBreaks(shown), WithoutBreaks(text));
}

TEST(MessageText, ALongPathBreaksAtItsSeparators)
{
    const std::string path = "/srv/a-rather-long-folder-name/another-long-folder-name/image/tavrin/normal.dxg";
    // The first line is 32 columns with its separator; the next folder would make it 57. The
    // second is 38, and the file name with its quote would make 49.
    const std::vector<std::string> lines = LinesOf(platform::WrapMessage("\"" + path + "\"", 40));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "\"/srv/a-rather-long-folder-name/");
    EXPECT_EQ(lines[1], "another-long-folder-name/image/tavrin/");
    EXPECT_EQ(lines[2], "normal.dxg\"");
}

TEST(MessageText, TextWithoutBlanksIsCutBetweenCharacters)
{
    const std::string text = "あいうえおかきくけこさしすせそ";  // 15 wide characters
    const std::vector<std::string> lines = LinesOf(platform::WrapMessage(text, 8));
    // 8 columns hold four wide characters, so 15 give 4 + 4 + 4 + 3.
    EXPECT_EQ(lines, (std::vector<std::string>{"あいうえ", "おかきく", "けこさし", "すせそ"}));
}

TEST(MessageText, ShortTextsAndTheirOwnLinesStayAsTheyAre)
{
    EXPECT_EQ(platform::WrapMessage("もう一度"), "もう一度");
    EXPECT_EQ(platform::WrapMessage("first\n\nthird"), "first\n\nthird");
    // A quoted part gets its own line even where all of it would fit on one.
    EXPECT_EQ(platform::WrapMessage("ends with \"x\""), "ends with\n\"x\"");
}

}  // namespace
