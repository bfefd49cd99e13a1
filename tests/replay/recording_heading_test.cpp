/*
 * Checks how the version of the program that made a recording is read from the script's first
 * line, and the warning built from it when it differs from the running version.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "replay/recording_heading.h"
#include "support/cases.h"

namespace {

struct Heading {
    const char* Name;
    const char* Text;
    // Empty when the text has no such heading, which also means no warning.
    const char* Version;  // what the heading names
};

class RecordingHeading : public testing::TestWithParam<Heading> {};

TEST_P(RecordingHeading, NamesTheVersionOnlyOnTheFirstLine)
{
    EXPECT_EQ(replay::RecordedVersion(GetParam().Text), GetParam().Version);
}

// The version ends at a space or at the line's end, with a carriage return left out, and a byte
// order mark before the heading is skipped. The name must match whole: tavrin-like is another
// program.
INSTANTIATE_TEST_SUITE_P(
    Texts, RecordingHeading,
    testing::Values(
        Heading{"Recording", "# recorded by tavrin 1.2.0 (Linux, GCC 12.2.0, Release) on 2026-12-25\n30\n", "1.2.0"},
        Heading{"AfterAByteOrderMark", "\xEF\xBB\xBF# recorded by tavrin 0.9 (Windows)\r\n3\n", "0.9"},
        Heading{"WindowsLineEnd", "# recorded by tavrin 2.0\r\n3\n", "2.0"},
        Heading{"HandWritten", "# fall to the floor\n30\n", ""},
        Heading{"HeadingOnALaterLine", "30\n# recorded by tavrin 1.2.0 (Linux)\n", ""},
        Heading{"AnotherProgram", "# recorded by tavrin-like 1.0\n", ""},
        Heading{"Empty", "", ""}),
    CaseName());

TEST(RecordingHeading, WarnsOnlyOfAnotherVersion)
{
    const char* const recording = "# recorded by tavrin 0.9.0 (Linux) on 2026-01-01 00:00:00 UTC\n30\n";
    EXPECT_EQ(replay::VersionWarning(recording, "1.0.0"),
              "warning: the recording was made by tavrin 0.9.0, this is 1.0.0; it plays, but the game may have changed "
              "since");
    EXPECT_EQ(replay::VersionWarning(recording, "0.9.0"), "");
    EXPECT_EQ(replay::VersionWarning("30\n", "1.0.0"), "");
}

// A heading's version is the file's text: a bidirectional override or a C1 control in it is shown
// escaped, never sent to the terminal as it is.
TEST(RecordingHeading, WarnsWithTheVersionShownEscaped)
{
    // The literal is split before 2J because a hex escape takes every hex digit after it and would
    // swallow the 2.
    EXPECT_EQ(replay::VersionWarning("# recorded by tavrin 1.0\xe2\x80\xae\xc2\x9b" "2J (Linux)\n30\n", "1.0.0"),
              "warning: the recording was made by tavrin 1.0U+202EU+009B2J, this is 1.0.0; it plays, but the game "
              "may have changed since");
}

}  // namespace
