/*
 * Plays short frame scripts with pad tokens through the game and reads the result back frame by
 * frame. The checks go from the attached flag, through the dead zone and key override of single
 * frames, to a whole run that must match its keyboard twin.
 */
#include <gtest/gtest.h>

#include "scenario.h"
#include "support/cases.h"
#include "support/walk.h"

namespace {

TEST(Pad, AScriptWithPadTokensAttachesAControllerFromTheStart)
{
    // Two idle frames come before the button, so JoyOn in frames 1 and 2 shows that the controller
    // does not wait for its first token.
    Played withPad("2\n1 pad.b0\n2\n");
    for (long f = 1; f <= withPad.Count(); ++f) EXPECT_TRUE(withPad[f].Input.JoyOn) << "frame " << f;

    Played keysOnly("2\n1 z\n2\n");
    for (long f = 1; f <= keysOnly.Count(); ++f) EXPECT_FALSE(keysOnly[f].Input.JoyOn) << "frame " << f;
}

// One frame of controller input as the control state reads it, through the 30 percent dead
// zone (-9830 to 9830 read 0), with the arrow keys overriding an axis.
struct PadCase {
    const char* Name;
    const char* Tokens;
    int AxisX, AxisY, Btn0, Btn1, Btn4;
};

class PadFrame : public testing::TestWithParam<PadCase> {};

TEST_P(PadFrame, ReachesTheControlState)
{
    const PadCase& c = GetParam();
    Played p(std::string("1 ") + c.Tokens + "\n");
    const TJoyKeyD& input = p[1].Input;
    EXPECT_EQ(input.AxisX, c.AxisX);
    EXPECT_EQ(input.AxisY, c.AxisY);
    EXPECT_EQ(input.Btn0, c.Btn0);
    EXPECT_EQ(input.Btn1, c.Btn1);
    EXPECT_EQ(input.Btn4, c.Btn4);
}

// The pairs 9830/9831 and -9830/-9831 sit on both sides of each X limit: the last value that reads
// 0 and the first that reads 1 or -1.
INSTANTIATE_TEST_SUITE_P(
    Controller, PadFrame,
    testing::Values(PadCase{"InsideTheDeadZoneRight", "pad.x=9830", 0, 0, 0, 0, 0},
                    PadCase{"PastTheDeadZoneRight", "pad.x=9831", 1, 0, 0, 0, 0},
                    PadCase{"InsideTheDeadZoneLeft", "pad.x=-9830", 0, 0, 0, 0, 0},
                    PadCase{"PastTheDeadZoneLeft", "pad.x=-9831", -1, 0, 0, 0, 0},
                    PadCase{"Down", "pad.y=32767", 0, 1, 0, 0, 0},
                    PadCase{"Up", "pad.y=-32768", 0, -1, 0, 0, 0},
                    PadCase{"RightKeyOverridesPadLeft", "pad.x=-32768 right", 1, 0, 0, 0, 0},
                    PadCase{"Buttons", "pad.b0 pad.b1 pad.b4", 0, 0, 1, 1, 1}), CaseName());

TEST(Pad, PlaysLikeTheKeyboard)
{
    const std::string pad = route::OnFloor() + "12 pad.x=32767\n1 pad.b0\n1 pad.b1\n10 pad.b1\n";
    const std::string keys = route::OnFloor() + "12 right\n1 z\n1 x\n10 x\n";
    Played byPad(pad), byKeys(keys);
    // Hero(f) throws past a run's last frame, so runs of unequal length must stop here.
    ASSERT_EQ(byPad.Count(), byKeys.Count());
    for (long f = 1; f <= byPad.Count(); ++f) EXPECT_EQ(byPad.Hero(f), byKeys.Hero(f)) << "frame " << f;
    // Two runs that both did nothing would also be equal, so three frames are checked for their
    // effect: landed + 12 ends the walk, landed + 13 holds the fire button, landed + 14 is the
    // first with the jump button.
    const long landed = route::Landed();
    EXPECT_EQ(byPad.Hero(landed + 12).X, WalkedX(12, 50)) << "walked";
    EXPECT_EQ(byPad.Hero(landed + 13).ShotCount, 1) << "fired";
    EXPECT_FALSE(byPad.Hero(landed + 14).OnGround) << "jumped";
}

}  // namespace
