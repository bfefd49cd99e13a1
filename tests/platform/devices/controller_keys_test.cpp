#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backends/headless/dinput_scripted.h"
#include "platform/devices/controller_keys.h"

namespace {

using platform::ProgramKey;
using Keys = std::vector<ProgramKey>;

constexpr std::uint32_t A = 1u << 0;
constexpr std::uint32_t Back = 1u << 6;
constexpr std::uint32_t Start = 1u << 7;

// The program's keys on controllers the test plugs in and presses, as a window without controller
// messages (Windows) reads them between its frames.
class ControllerKeysTest : public testing::Test {
protected:
    int window = 0;
    platform::headless::ScriptedDirectInput input;
    platform::ControllerKeys keys{input, &window};
};

TEST_F(ControllerKeysTest, StartIsReportedOnceEachTimeItGoesDown)
{
    platform::headless::ScriptedController& pad = input.AddController("Pad", false);
    keys.Find();
    ASSERT_TRUE(keys.Watching());
    EXPECT_EQ(keys.Read(), Keys{});
    pad.Buttons = Start;
    EXPECT_EQ(keys.Read(), Keys{ProgramKey::ControllerStart});
    EXPECT_EQ(keys.Read(), Keys{}) << "held is no new press";
    pad.Buttons = Start | A;
    EXPECT_EQ(keys.Read(), Keys{}) << "fire pressed while Start is held";
    pad.Buttons = 0;
    EXPECT_EQ(keys.Read(), Keys{});
    pad.Buttons = Start;
    EXPECT_EQ(keys.Read(), Keys{ProgramKey::ControllerStart});
}

// Back is the rewind's, read as held by live play; the game's buttons are the game's.
TEST_F(ControllerKeysTest, NoOtherButtonIsAProgramKey)
{
    platform::headless::ScriptedController& pad = input.AddController("Pad", false);
    keys.Find();
    for (int button = 0; button < 32; ++button) {
        pad.Buttons = 1u << button;
        const Keys read = keys.Read();
        EXPECT_EQ(read, button == 7 ? Keys{ProgramKey::ControllerStart} : Keys{}) << "button " << button;
        pad.Buttons = 0;
        keys.Read();
    }
}

TEST_F(ControllerKeysTest, EveryControllersStartCounts)
{
    input.AddController("First", false);
    platform::headless::ScriptedController& second = input.AddController("Second", true);
    keys.Find();
    second.Buttons = Start | Back;
    EXPECT_EQ(keys.Read(), Keys{ProgramKey::ControllerStart});
    input.Controller(0).Buttons = Start;
    second.Buttons = 0;
    EXPECT_EQ(keys.Read(), Keys{ProgramKey::ControllerStart});
}

// A press the program did not see go down (held at the start, or while the window was in the
// background) would pause the game the moment the player comes back to it.
TEST_F(ControllerKeysTest, AButtonHeldWhileUnreadIsNoPressUntilItGoesUp)
{
    platform::headless::ScriptedController& pad = input.AddController("Pad", false);
    pad.Buttons = Start;
    keys.Find();
    EXPECT_EQ(keys.Read(), Keys{});
    pad.Buttons = 0;
    keys.Read();

    input.WindowActive = false;
    pad.Buttons = Start;
    EXPECT_EQ(keys.Read(), Keys{}) << "read in the background";
    input.WindowActive = true;
    EXPECT_EQ(keys.Read(), Keys{}) << "still held when the window came back";
    pad.Buttons = 0;
    keys.Read();
    pad.Buttons = Start;
    EXPECT_EQ(keys.Read(), Keys{ProgramKey::ControllerStart});
}

TEST_F(ControllerKeysTest, AControllerPluggedInIsFoundAgainAndOneUnpluggedReadsNothing)
{
    keys.Find();
    EXPECT_FALSE(keys.Watching());
    EXPECT_EQ(keys.Read(), Keys{});
    platform::headless::ScriptedController& pad = input.AddController("Pad", false);
    keys.Find();
    ASSERT_TRUE(keys.Watching());
    pad.Attached = false;
    pad.Buttons = Start;
    EXPECT_EQ(keys.Read(), Keys{});
    pad.Attached = true;
    keys.Read();
    pad.Buttons = 0;
    keys.Read();
    pad.Buttons = Start;
    EXPECT_EQ(keys.Read(), Keys{ProgramKey::ControllerStart}) << "back after it was plugged in again";
}

// Beside the game's reading of the same controller, never taking it away from the game; closed
// with the window.
TEST_F(ControllerKeysTest, OpensEachControllerNonExclusiveInTheForegroundAndReleasesAll)
{
    input.AddController("Pad", false);
    {
        platform::ControllerKeys own{input, &window};
        own.Find();
        own.Find();
        EXPECT_GT(input.LiveObjects(), 0);
    }
    const std::string level = "pad0.SetCooperativeLevel("
                              + std::to_string(dinput::DISCL_NONEXCLUSIVE | dinput::DISCL_FOREGROUND) + ")";
    EXPECT_NE(std::find(input.Calls.begin(), input.Calls.end(), level), input.Calls.end());
    EXPECT_EQ(input.LiveObjects(), 0);
}

TEST_F(ControllerKeysTest, NoDirectInputIsNoController)
{
    input.AddController("Pad", false);
    input.Fail("DirectInput8Create", dinput::DIERR_GENERIC);
    keys.Find();
    EXPECT_FALSE(keys.Watching());
    EXPECT_EQ(keys.Read(), Keys{});
}

}  // namespace
