/*
 * Feeds frames to replay::ScriptWriter and checks the text it hands back. Add extends the open run
 * or starts another, and Take returns what has been finished since the last call; passing true
 * closes the open run as well. The second test parses the text again to show that cutting a run
 * changes no frame.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "replay/script_writer.h"

namespace {

replay::FrameReading Keys(bool right, bool z)
{
    replay::FrameReading frame;
    frame.Input.Right = right;
    frame.Input.Z = z;
    return frame;
}

TEST(ScriptWriter, WritesOneLinePerRunInTheRunnersFormat)
{
    replay::ScriptWriter writer;
    replay::FrameReading pad = Keys(false, true);
    // With this set, both axes are written, even pad.y at 0.
    pad.Pad = true;
    pad.Input.PadX = -32768;
    pad.Input.PadButtons = 0x80000001u;
    for (const replay::FrameReading& frame : {Keys(false, false), Keys(false, false), Keys(true, true), pad, pad})
        writer.Add(frame);
    EXPECT_EQ(writer.Take(false), "2\n1 right z\n") << "the open run waits";
    EXPECT_EQ(writer.Take(true), "2 z pad.x=-32768 pad.y=0 pad.b0 pad.b31\n");
    // Text is handed out once, while Frames still counts all five frames added.
    EXPECT_EQ(writer.Take(true), "");
    EXPECT_EQ(writer.Frames(), 5);
}

// A run cut where the file is flushed goes on in a line of its own: the frames stay the same.
TEST(ScriptWriter, ARunCutByAFlushParsesToTheSameFrames)
{
    replay::ScriptWriter writer;
    std::string text;
    for (int frame = 1; frame <= 10; ++frame) {
        writer.Add(Keys(true, frame > 7));
        // The cut after frame 4 splits the seven frames of right alone into 4 and 3.
        if (frame == 4) text += writer.Take(true);
    }
    text += writer.Take(true);
    EXPECT_EQ(text, "4 right\n3 right\n3 right z\n");
    std::istringstream in(text);
    const replay::Script script = replay::ParseScript(in);
    ASSERT_EQ(script.FrameCount(), 10);
    EXPECT_TRUE(script.InputAt(7).Right && !script.InputAt(7).Z);
    EXPECT_TRUE(script.InputAt(8).Z);
}

}  // namespace
