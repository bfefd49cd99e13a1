/*
 * Passes argument lists to ParseOptions and checks the fields it fills or the exact text of the
 * UsageError it throws. A frame range is checked in a second step, CheckFrameRange, which takes
 * the parsed options and a frame count. ApngNameWarning is tested apart from parsing: it returns
 * its warning as text, and an empty text means the name is fine.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/cases.h"
#include "tools/tavrin-replay/replay_options.h"

// The runner's own readings on top of the shared command-line table: numbers, the client size and
// the defaults.
namespace {

TEST(ReplayOptions, WithOnlyAScriptEveryDefaultHolds)
{
    // A lone dash counts as the script's name, not as an option.
    const replay::Options options = replay::ParseOptions({"-"});
    EXPECT_EQ(options.Script, "-");
    // No value is distinct from 0, which the next test shows to be a valid setting.
    EXPECT_FALSE(options.Frames.has_value());
    EXPECT_EQ(options.Trace, "-");
    EXPECT_EQ(options.PngDir, "");
    EXPECT_EQ(options.DataDir, "");
    EXPECT_EQ(options.ClientWidth, platform::SceneWidth);
    EXPECT_EQ(options.ClientHeight, platform::SceneHeight);
}

TEST(ReplayOptions, EachOptionInBothFormsLandsInItsField)
{
    // The list mixes --name=value with --name value, so a following argument has to be consumed as
    // a value and not taken for the script.
    const replay::Options options = replay::ParseOptions(
        {"--frames=0", "--trace", "t.txt", "--png=out", "--data", "d", "--client=640x480", "s.txt"});
    EXPECT_EQ(options.Script, "s.txt");
    EXPECT_EQ(options.Frames, 0);
    EXPECT_EQ(options.Trace, "t.txt");
    EXPECT_EQ(options.PngDir, "out");
    EXPECT_EQ(options.DataDir, "d");
    EXPECT_EQ(options.ClientWidth, 640);
    EXPECT_EQ(options.ClientHeight, 480);
}

TEST(ReplayOptions, TheAnimationsOptionsLandInTheirFields)
{
    const replay::Options plain = replay::ParseOptions({"--apng", "a.png", "s.txt"});
    EXPECT_EQ(plain.Apng, "a.png");
    EXPECT_EQ(plain.Scale, 1);
    EXPECT_FALSE(plain.From.has_value());
    EXPECT_FALSE(plain.To.has_value());
    const replay::Options part = replay::ParseOptions({"--apng=a.png", "--scale=8", "--from", "5", "--to=5", "s.txt"});
    EXPECT_EQ(part.Scale, 8);
    EXPECT_EQ(part.From, 5);
    EXPECT_EQ(part.To, 5);
    // From and To may be equal, giving a range of one frame. The last frame's number equals the
    // count: frame 5 exists in a run of 5 but not in a run of 4.
    EXPECT_NO_THROW(replay::CheckFrameRange(part, 5));
    EXPECT_THROW(replay::CheckFrameRange(part, 4), replay::UsageError);
}

TEST(ReplayOptions, HelpAndVersionNeedNoScript)
{
    EXPECT_TRUE(replay::ParseOptions({"-h"}).Help);
    EXPECT_TRUE(replay::ParseOptions({"--version"}).Version);
}

struct Refusal {
    const char* Name;
    std::vector<std::string> Args;
    // Compared as a whole, so any rewording of a message has to be made here too.
    const char* Says;
};

class ReplayOptionsRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(ReplayOptionsRefusal, SaysWhatIsWrong)
{
    const Refusal& c = GetParam();
    try {
        replay::ParseOptions(c.Args);
        // FAIL records the failure and leaves the test; it does not throw, so the handler below
        // cannot swallow it.
        FAIL() << "read, not refused";
    } catch (const replay::UsageError& error) {
        EXPECT_EQ(std::string(error.what()), c.Says);
    }
}

// The client sizes sit just outside the range: 16385 is one past the top, and 0x5 is a width of 0
// and a height of 5, not a hexadecimal number. In NoScript the 3 is used up as the value of
// --frames, which leaves nothing to be the script. TwoScripts expects the second name in the
// message.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayOptionsRefusal,
    testing::Values(Refusal{"NegativeFrames", {"--frames", "-1", "s"}, "--frames takes a whole number, not '-1'"},
                    Refusal{"FramesNotANumber", {"--frames=3x", "s"}, "--frames takes a whole number, not '3x'"},
                    Refusal{"ClientWithoutX", {"--client", "640", "s"},
                            "--client takes WxH with sizes from 1 to 16384, not '640'"},
                    Refusal{"ClientTooWide", {"--client=16385x1", "s"},
                            "--client takes WxH with sizes from 1 to 16384, not '16385x1'"},
                    Refusal{"ClientZero", {"--client=0x5", "s"}, "--client takes WxH with sizes from 1 to 16384, not '0x5'"},
                    Refusal{"PngTwice", {"--png", "a", "--png", "b", "s"}, "--png is given twice"},
                    Refusal{"DataEmpty", {"--data=", "s"}, "--data needs a folder"},
                    Refusal{"NoScript", {"--frames", "3"}, "no script given"},
                    Refusal{"TwoScripts", {"a", "b"}, "more than one script: 'b'"}),
    CaseName());

}  // namespace

namespace {

struct ApngNameCase {
    const char* Name;
    const char* Path;
    bool Warned;
};

class ApngName : public testing::TestWithParam<ApngNameCase> {};

// A name that programs would not open as a PNG is warned of, and named in the warning.
TEST_P(ApngName, IsWarnedOfUnlessItEndsInPng)
{
    const std::string warning = replay::ApngNameWarning(GetParam().Path);
    EXPECT_EQ(!warning.empty(), GetParam().Warned) << warning;
    if (GetParam().Warned) {
        EXPECT_NE(warning.find(GetParam().Path), std::string::npos) << warning;
    }
}

// Case is ignored, and only the last ending of the last path component counts: run.png.gif ends in
// gif, and in v1.png/run the dot belongs to the folder, so the name has no ending.
INSTANTIATE_TEST_SUITE_P(Endings, ApngName,
                         testing::Values(ApngNameCase{"Png", "run.png", false}, ApngNameCase{"Apng", "a/run.apng", false},
                                         ApngNameCase{"UpperCase", "RUN.PNG", false},
                                         ApngNameCase{"Gif", "run.gif", true}, ApngNameCase{"NoEnding", "run", true},
                                         ApngNameCase{"DotInTheFolder", "v1.png/run", true},
                                         ApngNameCase{"PngInsideTheName", "run.png.gif", true}),
                         CaseName());

}  // namespace
