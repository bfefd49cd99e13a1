/*
 * Feeds a TJoyKeyD one frame of input at a time and checks the axes, button edges, repeat timing
 * and four-way direction it works out. Controller data reaches it through the opened component,
 * while keys come as virtual-key codes from a separate headless system, so two input sources meet
 * in Update. Controllers are plugged in first, then Start opens the component and selects
 * controller 1 with the keyboard on, and then frames follow. The object remembers the previous
 * frame, so the rows of a case build on each other and cannot be reordered.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/ddidex_fixture.h"
#include "input/JoyUnit.h"
#include "platform/backends/headless/headless.h"
#include "support/cases.h"

using namespace platform;

namespace {

// What is held on one frame: keys by virtual-key code and controller 1's axes and buttons.
struct Held {
    // Fields left out of a row mean no key, centred axes and no buttons.
    std::vector<int> Keys;
    std::int32_t PadX = 0;
    std::int32_t PadY = 0;
    std::uint32_t PadButtons = 0;
};

// The control state as the form creates it, fed frame by frame.
class JoyKeyDTest : public DdidexTest {
protected:
    // Plugs in controller 1 (or more) before the component opens.
    void Plug(int controllers = 1)
    {
        for (int n = 0; n < controllers; ++n) devices.AddController("Plain Pad", false);
    }
    // Called after Plug, since the component looks for controllers when it opens. KeyOn 1 lets the
    // keyboard take part, and JoyNo 1 stands for the first controller, which is device 2 in the
    // component.
    void Start()
    {
        Open();
        keyD.KeyOn = 1;
        keyD.JoyNo = 1;
    }
    // Replaces the whole input and then runs one Update, so one call is one frame.
    void Step(const Held& held)
    {
        // Keys from the previous frame are let go first; a key that stays held has to be listed
        // again in the next row.
        keys.ReleaseAllKeys();
        for (int key : held.Keys) keys.SetKeyDown(key, true);
        // Cases without a controller take this path as well, and then there is no controller 0 to
        // set.
        if (devices.ControllerCount() > 0) {
            auto& pad = devices.Controller(0);
            pad.Axes[0] = held.PadX;
            pad.Axes[1] = held.PadY;
            pad.Buttons = held.PadButtons;
        }
        keyD.Update(*component, keys);
    }

    headless::HeadlessSystem keys;
    // Starts zeroed, so the first frame sees nothing held before it and an input on it counts as a
    // press.
    TJoyKeyD keyD{};
};

// Axis is what is held now, Push marks the frame on which an axis leaves zero, and Repeat is what
// a menu cursor would follow. Dir4 narrows a diagonal to one axis.
struct DirectionFrame {
    Held In;
    int AxisX, AxisY, PushX, PushY, RepeatX, RepeatY, RepeatWait, Dir4X, Dir4Y;
};

struct DirectionCase {
    const char* Name;
    bool WithController;
    std::vector<DirectionFrame> Frames;
};

const Held Right{{VK_RIGHT}};
const Held RightUp{{VK_RIGHT, VK_UP}};

// A press sets the wait to 5 and it drops by one per frame, reaching 0 on the sixth. Repeat equals
// Push while the wait runs and equals the axis once it is 0, so a held key gives 1, 0, 0, 0, 0, 1,
// 1. Letting go of one axis while the other is held does not restart the wait: in the case with
// both axes it goes 5, 4, 3.
const DirectionCase DirectionCases[] = {
    {"RepeatStartsOnTheSixthFrame",
     false,
     {
         // in        AxisX AxisY PushX PushY RepeatX RepeatY Wait Dir4X Dir4Y
         {Right, 1, 0, 1, 0, 1, 0, 5, 1, 0},
         {Right, 1, 0, 0, 0, 0, 0, 4, 1, 0},
         {Right, 1, 0, 0, 0, 0, 0, 3, 1, 0},
         {Right, 1, 0, 0, 0, 0, 0, 2, 1, 0},
         {Right, 1, 0, 0, 0, 0, 0, 1, 1, 0},
         {Right, 1, 0, 0, 0, 1, 0, 0, 1, 0},
         {Right, 1, 0, 0, 0, 1, 0, 0, 1, 0},
         {{}, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     }},
    {"ANewPressRestartsTheWait",
     false,
     {
         {Right, 1, 0, 1, 0, 1, 0, 5, 1, 0},
         {Right, 1, 0, 0, 0, 0, 0, 4, 1, 0},
         {Right, 1, 0, 0, 0, 0, 0, 3, 1, 0},
         {Right, 1, 0, 0, 0, 0, 0, 2, 1, 0},
         {Right, 1, 0, 0, 0, 0, 0, 1, 1, 0},
         {Right, 1, 0, 0, 0, 1, 0, 0, 1, 0},
         // Up pressed while Right repeats: frame 1 of the new wait; the newer axis is the four-way one.
         {RightUp, 1, -1, 0, -1, 0, -1, 5, 0, -1},
         {RightUp, 1, -1, 0, 0, 0, 0, 4, 0, -1},
         {RightUp, 1, -1, 0, 0, 0, 0, 3, 0, -1},
         {RightUp, 1, -1, 0, 0, 0, 0, 2, 0, -1},
         {RightUp, 1, -1, 0, 0, 0, 0, 1, 0, -1},
         {RightUp, 1, -1, 0, 0, 1, -1, 0, 0, -1},
         // Up let go: the four-way direction falls back to the axis still held.
         {Right, 1, 0, 0, 0, 1, 0, 0, 1, 0},
     }},
    {"BothAxesOnOneFrameTheVerticalWins",
     false,
     {
         {{{VK_RIGHT, VK_DOWN}}, 1, 1, 1, 1, 1, 1, 5, 0, 1},
         {{{VK_RIGHT, VK_DOWN}}, 1, 1, 0, 0, 0, 0, 4, 0, 1},
         {{{VK_RIGHT}}, 1, 0, 0, 0, 0, 0, 3, 1, 0},
     }},
    {"AFlipWithoutZeroIsNoPress",
     true,
     {
         {{{}, 0, 32767}, 0, 1, 0, 1, 0, 1, 5, 0, 1},
         {{{}, -32768, 32767}, -1, 1, -1, 0, -1, 0, 5, -1, 0},
         // Left to right in one frame: no press, no repeat yet, and the four-way direction stays
         // while the other axis is held.
         {{{}, 32767, 32767}, 1, 1, 0, 0, 0, 0, 4, -1, 0},
         {{{}, 32767, 32767}, 1, 1, 0, 0, 0, 0, 3, -1, 0},
         {{{}, 32767, 32767}, 1, 1, 0, 0, 0, 0, 2, -1, 0},
         {{{}, 32767, 32767}, 1, 1, 0, 0, 0, 0, 1, -1, 0},
         {{{}, 32767, 32767}, 1, 1, 0, 0, 1, 1, 0, -1, 0},
         {{{}, 32767, 0}, 1, 0, 0, 0, 1, 0, 0, 1, 0},
     }},
    {"TheDeadZoneHidesSmallMoves",
     true,
     {
         {{{}, 9830, -9830}, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {{{}, 9831, 0}, 1, 0, 1, 0, 1, 0, 5, 1, 0},
         {{{}, 0, -9831}, 0, -1, 0, -1, 0, -1, 5, 0, -1},
     }},
};

class Directions : public JoyKeyDTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(Directions, FrameByFrame)
{
    // Has to come before Start, or the component would open without the controller.
    if (GetParam().WithController) Plug();
    Start();
    int number = 0;
    for (const DirectionFrame& f : GetParam().Frames) {
        SCOPED_TRACE("frame " + std::to_string(++number));
        Step(f.In);
        EXPECT_EQ(keyD.AxisX, f.AxisX);
        EXPECT_EQ(keyD.AxisY, f.AxisY);
        EXPECT_EQ(keyD.PushX, f.PushX);
        EXPECT_EQ(keyD.PushY, f.PushY);
        EXPECT_EQ(keyD.RepeatX, f.RepeatX);
        EXPECT_EQ(keyD.RepeatY, f.RepeatY);
        EXPECT_EQ(keyD.RepeatWait, f.RepeatWait);
        EXPECT_EQ(keyD.Dir4X, f.Dir4X);
        EXPECT_EQ(keyD.Dir4Y, f.Dir4Y);
    }
}

INSTANTIATE_TEST_SUITE_P(JoyKeyD, Directions, ::testing::ValuesIn(DirectionCases), CaseName());

// Btn is the held level and Push the one-frame edge, both for buttons 0 to 4. A release edge
// exists for button 0 alone.
struct ButtonFrame {
    Held In;
    std::array<int, 5> Btn;
    std::array<int, 5> Push;
    int Release0;
};

struct ButtonCase {
    const char* Name;
    std::vector<ButtonFrame> Frames;
};

// Keys and controller buttons are merged before edges are formed. In the last case button 0 passes
// from the controller to Z with an overlap, so it stays at 1 and gives neither a second push nor a
// release. A sixth controller button (0b100000) has no effect.
const ButtonCase ButtonCases[] = {
    {"EdgesLastOneFrame",
     {
         {{{VK_Z}}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, 0},
         {{{VK_Z}}, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},
         {{{VK_Z}}, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},
         {{}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 1},
         {{}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},
     }},
    {"KeysZXASAreButtonsZeroToThree",
     {
         {{{VK_X}}, {0, 1, 0, 0, 0}, {0, 1, 0, 0, 0}, 0},
         {{{VK_X, VK_A}}, {0, 1, 1, 0, 0}, {0, 0, 1, 0, 0}, 0},
         {{{VK_S}}, {0, 0, 0, 1, 0}, {0, 0, 0, 1, 0}, 0},
         // Only button 0 has a release edge.
         {{}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},
     }},
    {"ControllerButtonsZeroToFour",
     {
         {{{}, 0, 0, 0b11111}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, 0},
         {{{}, 0, 0, 0b10000}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}, 1},
         {{{}, 0, 0, 0b100000}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},
     }},
    {"AKeyNeverClearsAControllerButton",
     {
         {{{}, 0, 0, 0b1}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, 0},
         {{{VK_Z}, 0, 0, 0b1}, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},
         {{{VK_Z}}, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},
     }},
};

class Buttons : public JoyKeyDTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(Buttons, FrameByFrame)
{
    // A controller is plugged in for the keyboard cases too, so they also show that an idle one
    // does not disturb the keys.
    Plug();
    Start();
    int number = 0;
    for (const ButtonFrame& f : GetParam().Frames) {
        SCOPED_TRACE("frame " + std::to_string(++number));
        Step(f.In);
        EXPECT_EQ((std::array<int, 5>{keyD.Btn0, keyD.Btn1, keyD.Btn2, keyD.Btn3, keyD.Btn4}), f.Btn);
        EXPECT_EQ((std::array<int, 5>{keyD.Push0, keyD.Push1, keyD.Push2, keyD.Push3, keyD.Push4}), f.Push);
        EXPECT_EQ(keyD.Release0, f.Release0);
    }
}

INSTANTIATE_TEST_SUITE_P(JoyKeyD, Buttons, ::testing::ValuesIn(ButtonCases), CaseName());

// A direction key replaces the controller on its own axis and leaves the other alone. With the pad
// up and left, Down gives -1, 1. Opposite keys cancel each other and the controller shows through
// again: pad left with Left and Right held stays at -1.
TEST_F(JoyKeyDTest, DirectionKeysOverrideTheControllerAxisByAxis)
{
    const struct {
        const char* Name;
        Held In;
        int AxisX, AxisY;
    } cases[] = {
        {"pad left, Right key", {{VK_RIGHT}, -32768, 0}, 1, 0},
        {"pad left, both horizontal keys", {{VK_LEFT, VK_RIGHT}, -32768, 0}, -1, 0},
        {"both horizontal keys alone", {{VK_LEFT, VK_RIGHT}}, 0, 0},
        {"pad down, Up key", {{VK_UP}, 0, 32767}, 0, -1},
        {"pad down, both vertical keys", {{VK_UP, VK_DOWN}, 0, 32767}, 0, 1},
        {"pad up-left, Down key", {{VK_DOWN}, -32768, -32768}, -1, 1},
    };
    Plug();
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Step(c.In);
        EXPECT_EQ(keyD.AxisX, c.AxisX);
        EXPECT_EQ(keyD.AxisY, c.AxisY);
        EXPECT_TRUE(keyD.JoyOn);
    }
}

// JoyOn reports whether the controller could be read, not whether input works: it stays false here
// while keys still set axes, buttons and the release edge.
TEST_F(JoyKeyDTest, WithoutAControllerTheKeyboardDrives)
{
    Start();
    Step({{VK_LEFT, VK_DOWN, VK_Z, VK_S}});
    EXPECT_FALSE(keyD.JoyOn);
    EXPECT_EQ(keyD.AxisX, -1);
    EXPECT_EQ(keyD.AxisY, 1);
    EXPECT_EQ(keyD.Btn0, 1);
    EXPECT_EQ(keyD.Btn3, 1);
    EXPECT_EQ(keyD.Btn4, 0);
    Step({});
    EXPECT_FALSE(keyD.JoyOn);
    EXPECT_EQ(keyD.Release0, 1);
}

// Only joystick 1 is combined with the keyboard. Numbers 2 to 4 select the controllers at index 1
// to 3, each given a different input so that a mix-up would show.
TEST_F(JoyKeyDTest, OtherJoysticksIgnoreTheKeyboard)
{
    Plug(4);
    devices.Controller(1).Axes[0] = -20000;
    devices.Controller(2).Axes[0] = 20000;
    devices.Controller(3).Axes[1] = 20000;
    devices.Controller(3).Buttons = 0b10000;
    Start();
    const struct {
        int JoyNo, AxisX, AxisY, Btn4;
    } cases[] = {{2, -1, 0, 0}, {3, 1, 0, 0}, {4, 0, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("JoyNo " + std::to_string(c.JoyNo));
        keyD.JoyNo = c.JoyNo;
        // Up and Z are held as a probe: if the keyboard counted, joysticks 2 and 3 would show a
        // vertical axis and Btn0 would be 1.
        keys.SetKeyDown(VK_UP, true);
        keys.SetKeyDown(VK_Z, true);
        keyD.Update(*component, keys);
        EXPECT_TRUE(keyD.JoyOn);
        EXPECT_EQ(keyD.AxisX, c.AxisX);
        EXPECT_EQ(keyD.AxisY, c.AxisY);
        EXPECT_EQ(keyD.Btn0, 0);
        EXPECT_EQ(keyD.Btn4, c.Btn4);
        keys.ReleaseAllKeys();
    }
}

TEST_F(JoyKeyDTest, AJoystickNumberWithoutAControllerReadsNothing)
{
    Plug();
    Start();
    keyD.JoyNo = 2;
    // The Right key and the first controller, pushed left, both give a direction; neither may
    // reach joystick 2.
    Step({{VK_RIGHT}, -32768});
    EXPECT_FALSE(keyD.JoyOn);
    EXPECT_EQ(keyD.AxisX, 0);
}

TEST_F(JoyKeyDTest, OtherJoystickNumbersReadNoDeviceAndKeepJoyOn)
{
    Plug();
    Start();
    // Gives the component a reading with the pad to the left and turns JoyOn on. Both must survive
    // the numbers tried below.
    Step({{}, -32768});
    ASSERT_TRUE(keyD.JoyOn);
    for (int joyNo : {0, 5, -1}) {
        SCOPED_TRACE("JoyNo " + std::to_string(joyNo));
        keyD.JoyNo = joyNo;
        devices.Calls.clear();
        // The pad is centred now, but no device is read for these numbers, so the axis still comes
        // from the earlier reading.
        Step({{VK_RIGHT, VK_Z}, 0});
        EXPECT_TRUE(devices.Calls.empty());
        EXPECT_TRUE(keyD.JoyOn);
        // The component's last reading still counts; the keyboard does not.
        EXPECT_EQ(keyD.AxisX, -1);
        EXPECT_EQ(keyD.Btn0, 0);
    }
}

// The keyboard takes part only for a positive KeyOn. No controller is plugged in, so any nonzero
// value would have to come from the keys.
TEST_F(JoyKeyDTest, KeyOnZeroOrBelowIgnoresTheKeyboard)
{
    Start();
    for (int keyOn : {0, -1}) {
        SCOPED_TRACE("KeyOn " + std::to_string(keyOn));
        keyD.KeyOn = keyOn;
        Step({{VK_RIGHT, VK_UP, VK_Z, VK_X, VK_A, VK_S}});
        EXPECT_EQ(keyD.AxisX, 0);
        EXPECT_EQ(keyD.AxisY, 0);
        EXPECT_EQ(keyD.Btn0 + keyD.Btn1 + keyD.Btn2 + keyD.Btn3, 0);
    }
}

}  // namespace
