/*
 * Checks the functions that make text fit to print: one escapes a single text, one does so for
 * several lines and keeps their breaks, and others cut a long text down to its start and end.
 * Tables of exact expected strings cover the escaping and the cutting, and the last test follows a
 * message through platform::ReportError to standard error and to the callback that receives the
 * box's text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/messages/error_report.h"
#include "toolbox/text/escaped_text.h"
#include "support/cases.h"

// Text from files reaches terminals and listings with nothing in it that acts or hides.
namespace {

// Text is a std::string because one case holds a NUL, which would end a C string; the escaped form
// has none.
struct ShownCase {
    const char* Name;
    std::string Text;
    const char* Shown;
};

class EscapedText : public testing::TestWithParam<ShownCase> {};

TEST_P(EscapedText, EscapesWhatWouldActOrHide)
{
    const ShownCase& c = GetParam();
    EXPECT_EQ(toolbox::EscapedText(c.Text), c.Shown);
    EXPECT_EQ(toolbox::ShowsAsItself(c.Text), c.Text == c.Shown);
}

// Well-formed characters that need escaping are shown by code point, but ASCII controls and each
// byte of ill-formed UTF-8 as \xNN: C2 9B gives U+009B, while the overlong C0 AF gives two byte
// escapes. Some literals are split because a hex escape takes in every hex digit after it, so \x9b
// would swallow the 31 of 31m.
INSTANTIATE_TEST_SUITE_P(
    Cases, EscapedText,
    testing::Values(ShownCase{"Plain", "hero-1.png", "hero-1.png"},
                    ShownCase{"Japanese", "主人公", "主人公"},
                    ShownCase{"EscapeSequence", "\x1b[2Jhi", "\\x1b[2Jhi"},
                    ShownCase{"NulTabNewlineDel", std::string("a\0b\t\n\x7f", 6), "a\\x00b\\x09\\x0a\\x7f"},
                    ShownCase{"C1Control", "\xc2\x9b" "31m", "U+009B31m"},
                    ShownCase{"RightToLeftOverride", "gpj.\xe2\x80\xae" "exe", "gpj.U+202Eexe"},
                    ShownCase{"IsolatesAndMarks", "\xe2\x81\xa6\xe2\x80\x8f", "U+2066U+200F"},
                    ShownCase{"ZeroWidthSpaceAndJoiner", "a\xe2\x80\x8b\xe2\x80\x8d" "b", "aU+200BU+200Db"},
                    ShownCase{"ByteOrderMark", "\xef\xbb\xbfname", "U+FEFFname"},
                    ShownCase{"LineSeparator", "a\xe2\x80\xa8" "b", "aU+2028b"},
                    ShownCase{"Tag", "\xf3\xa0\x80\x81", "U+E0001"},
                    ShownCase{"StrayContinuation", "a\x80" "b", "a\\x80b"},
                    ShownCase{"Overlong", "\xc0\xaf", "\\xc0\\xaf"},
                    ShownCase{"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
                    ShownCase{"CutShort", "ok\xe3\x81", "ok\\xe3\\x81"},
                    ShownCase{"PastTheLastCodePoint", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"}),
    CaseName());

struct QuotedCase {
    const char* Name;
    std::string Text;
    std::size_t Length;
    std::string Quoted;
};

class QuotedText : public testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedText, KeepsTheStartAndTheEndOfALongText)
{
    const QuotedCase& c = GetParam();
    EXPECT_EQ(toolbox::QuotedText(c.Text, c.Length), c.Quoted);
}

// Length counts characters before escaping, with the ellipsis as one of them: at 5, abcdefgh keeps
// two, the ellipsis and two. At 9 the override counts as one beside gpj, though it is shown as
// six.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuotedText,
    testing::Values(QuotedCase{"ShortIsWhole", "abc", 5, "abc"},
                    QuotedCase{"AtTheLengthIsWhole", "abcde", 5, "abcde"},
                    QuotedCase{"LongerIsCut", "abcdefgh", 5, "ab\xe2\x80\xa6gh"},
                    QuotedCase{"CutBetweenCharacters", "主人公の画像です", 5, "主人\xe2\x80\xa6です"},
                    QuotedCase{"IllFormedBytesCountAsOne", "\xff\xfe\xfd\xfc\xfb\xfa", 5, "\\xff\\xfe\xe2\x80\xa6\\xfb\\xfa"},
                    QuotedCase{"OverrideAtTheEndIsShown", std::string(100, 'a') + "\xe2\x80\xae" "gpj", 9,
                               "aaaa\xe2\x80\xa6U+202Egpj"}),
    CaseName());

// A token of tens of megabytes is quoted in a few bytes, as fast as a short one.
TEST(QuotedText, OfAHugeTokenIsShort)
{
    const std::string huge(60'000'000, 'z');
    const std::string quoted = toolbox::QuotedText(huge);
    // By default 80 characters are kept: 79 of one byte each and an ellipsis of three bytes. A
    // path gets 240.
    EXPECT_EQ(quoted.size(), 79u + 3u);
    EXPECT_EQ(toolbox::QuotedPath(huge).size(), 239u + 3u);
}

// A message of several lines keeps its lines; what is in each is shown as on one.
TEST(EscapedLines, KeepLineBreaksAndEscapeTheRest)
{
    // Only the line feed counts as a break, so the carriage return before one is escaped.
    EXPECT_EQ(toolbox::EscapedLines("a\x1b[2J\n\xe2\x80\xae" "b\r\n\n"), "a\\x1b[2J\nU+202Eb\\x0d\n\n");
    EXPECT_EQ(toolbox::EscapedLines(""), "");
    EXPECT_EQ(toolbox::EscapedLines("画像\nフォルダー"), "画像\nフォルダー");
}

// The window program's errors: on standard error and in the box, shown so, their lines kept.
TEST(EscapedLines, AreHowAnErrorIsReported)
{
    std::string boxed;
    testing::internal::CaptureStderr();
    platform::ReportError("\"x\x1b]0;owned\x07.dxg\" を読み込めません\n画像を探すフォルダー: /tmp",
                          [&](const std::string& text) { boxed = text; });
    const std::string printed = testing::internal::GetCapturedStderr();
    const std::string shown = "\"x\\x1b]0;owned\\x07.dxg\" を読み込めません\n画像を探すフォルダー: /tmp";
    EXPECT_EQ(boxed, shown);
    EXPECT_EQ(printed, shown + "\n");
}

}  // namespace
