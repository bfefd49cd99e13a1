/*
 * Parses short script texts and compares the resulting runs, frames and errors with what was
 * written. Frames are numbered from 1 and runs from 0, and a frame beyond the last answers with
 * the default input. The cutting test changes one script in place, so its steps depend on their
 * order.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "replay/script.h"

// A script is held as runs of frames: what it costs grows with its runs, never with their frames.
namespace {

TEST(ScriptRuns, AlikeLinesInARowAreOneRunAndEveryFrameAnswersAsWritten)
{
    // The comment and the blank line add no frames: 2 + 3 idle frames, then 4 + 1 to the right,
    // then 1 idle, so right is held in frames 6 to 10 of 11.
    const replay::Script script = replay::ParseScript(std::string_view("2\n3\n# a pause\n\n4 right\n1 right\n1\n"));
    ASSERT_EQ(script.RunCount(), 3u);
    EXPECT_EQ(script.RunAt(0).Count, 5);
    EXPECT_EQ(script.RunAt(1).Count, 5);
    EXPECT_TRUE(script.RunAt(1).Input.Right);
    EXPECT_EQ(script.RunAt(2).Count, 1);
    EXPECT_EQ(script.FrameCount(), 11);
    for (long frame = 1; frame <= 11; ++frame)
        EXPECT_EQ(script.InputAt(frame).Right, frame >= 6 && frame <= 10) << frame;
    EXPECT_EQ(script.InputAt(12), replay::FrameInput{});
}

TEST(ScriptRuns, EveryFieldOfAnInputSurvivesBeingHeldAsARun)
{
    const replay::Script script =
        replay::ParseScript(std::string_view("1 left down z s pad.x=-32768 pad.y=32767 pad.b0 pad.b31\n1 up x a\n"));
    const replay::FrameInput first = script.InputAt(1);
    EXPECT_TRUE(first.Left && first.Down && first.Z && first.S);
    EXPECT_FALSE(first.Right || first.Up || first.X || first.A);
    EXPECT_EQ(first.PadX, -32768);
    EXPECT_EQ(first.PadY, 32767);
    EXPECT_EQ(first.PadButtons, 0x80000001u);
    const replay::FrameInput second = script.InputAt(2);
    EXPECT_TRUE(second.Up && second.X && second.A && !second.Left);
    EXPECT_EQ(second.PadButtons, 0u);
}

// Cut back inside a run, at its end and past the script's end; two scripts alike as far as a
// frame inside a run, a run's end, or one ending where the other goes on.
TEST(ScriptRuns, ACutKeepsTheFirstFramesAndAlikeFramesAreCountedFromTheFirst)
{
    const auto parsed = [](const char* text) { return replay::ParseScript(std::string_view(text)); };
    replay::Script script = parsed("5\n4 right\n3 x\n");
    script.CutTo(20);
    EXPECT_EQ(script.FrameCount(), 12);
    // Seven frames are the 5 idle ones and 2 of the 4 to the right, so the second run is
    // shortened, not dropped.
    script.CutTo(7);
    EXPECT_EQ(script.FrameCount(), 7);
    EXPECT_EQ(script.RunCount(), 2u);
    EXPECT_TRUE(script.InputAt(7).Right);
    EXPECT_EQ(script.InputAt(8), replay::FrameInput{});
    script.CutTo(5);
    EXPECT_EQ(script.RunCount(), 1u);
    // The added frames are idle like the run the cut left, so that run grows from 5 to 7.
    script.Add({2, {}});
    EXPECT_EQ(script.RunCount(), 1u) << "the run goes on";
    script.CutTo(0);
    EXPECT_EQ(script.FrameCount(), 0);

    // The 5 idle frames and 2 to the right agree; frame 8 is right in one and z in the other.
    EXPECT_EQ(replay::SameFrames(parsed("5\n4 right\n3 x\n"), parsed("5\n2 right\n1 z\n")), 7);
    EXPECT_EQ(replay::SameFrames(parsed("5\n4 right\n"), parsed("5\n4 right\n3 x\n")), 9);
    EXPECT_EQ(replay::SameFrames(parsed("5\n4 right\n"), parsed("5\n1 left\n")), 5);
    EXPECT_EQ(replay::SameFrames(parsed("1 x\n"), parsed("1 z\n")), 0);
}

TEST(ScriptRuns, TheLongestScriptIsOneRun)
{
    // The two counts sum to 2147483647, the largest signed 32-bit value, and still merge into one
    // run.
    const replay::Script script = replay::ParseScript(std::string_view("1073741823\n1073741824\n"));
    EXPECT_EQ(script.RunCount(), 1u);
    EXPECT_EQ(script.FrameCount(), replay::MaxScriptFrames);
}

TEST(ScriptLines, LfCrLfAndCrAloneEachEndALine)
{
    // The last text mixes line ends and leaves its final line without one.
    for (const std::string_view text : {"1\n2 z\n3\n", "1\r\n2 z\r\n3\r\n", "1\r2 z\r3\r", "1\r\n2 z\r3"}) {
        const replay::Script script = replay::ParseScript(text);
        EXPECT_EQ(script.FrameCount(), 6) << text;
        EXPECT_TRUE(script.InputAt(2).Z && script.InputAt(3).Z && !script.InputAt(4).Z) << text;
    }
    try {
        replay::ParseScript(std::string_view("1\r\r\n\n2 jump"));
        FAIL() << "read";
    } catch (const replay::ScriptError& error) {
        EXPECT_EQ(error.Line, 4) << "CR, CR LF and LF: three line ends";
        EXPECT_EQ(replay::ScriptErrorText("'a b.txt'", error), "'a b.txt':4: unknown token 'jump'");
    }
}

}  // namespace
