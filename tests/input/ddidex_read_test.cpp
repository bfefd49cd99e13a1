/*
 * Checks what ReadDevice puts into State for the keyboard (0), the mouse (1) and controllers (2
 * and up), and what GetAxes and ButtonDown then make of it. These two work from the last reading,
 * so a ReadDevice call has to come first. Keys are translated through two tables, controller axes
 * go through a dead zone, and neither the keyboard nor the mouse is affected by that zone. A
 * failed read clears State; the keyboard then tries again within the same call, while the mouse
 * and controllers acquire and have data from the next call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/ddidex_fixture.h"
#include "support/cases.h"

using namespace dinput;

namespace {

// Compares the whole structure byte by byte, hats included. A failed read therefore leaves the
// hats at 0, not at the centred value -1.
bool AllZero(const DIJOYSTATE& state)
{
    static const DIJOYSTATE zero{};
    return std::memcmp(&state, &zero, sizeof state) == 0;
}

// One raw axis value with its result at two stages: the scaled value in State and the plain sign
// that GetAxes returns.
struct DeadZoneCase {
    const char* Name;
    // A percentage of the half range; 100 or more silences the axis entirely.
    int DeadZone;
    std::int32_t Raw;
    std::int32_t Read;  // after the dead zone
    std::int32_t Sign;  // after GetAxes
};

// A zone of 30 reaches to 9830, which is 30 percent of the half range cut to a whole number. The
// rest is stretched so that the ends stay reachable: 20000 is 10170 past the zone, out of 22937
// remaining, and 10170 * 32767 / 22937 gives 14528. One step past the zone, 9831 gives 1.4 and
// reads 1.
const DeadZoneCase DeadZoneCases[] = {
    {"NoZonePositive", 0, 1, 1, 1},
    {"NoZoneNegative", 0, -1, -1, -1},
    {"NoZoneLowest", 0, -32768, -32768, -1},
    {"InsideTheZoneLeft", 30, -9830, 0, 0},
    {"InsideTheZoneRight", 30, 9830, 0, 0},
    {"PastTheZoneLeft", 30, -9831, -1, -1},
    {"PastTheZoneRight", 30, 9831, 1, 1},
    {"LowestStretchedBack", 30, -32768, -32768, -1},  // stretched back over the half range
    {"HighestStretchedBack", 30, 32767, 32767, 1},
    {"HalfwayStretched", 30, 20000, 14528, 1},
    {"WholeRangeZoneHigh", 100, 32767, 0, 0},
    {"WholeRangeZoneLow", 100, -32768, 0, 0},
    {"ZoneAboveTheRange", 150, 32767, 0, 0},
};

class DeadZone : public DdidexTest, public ::testing::WithParamInterface<DeadZoneCase> {};

TEST_P(DeadZone, AppliesToEveryControllerAxis)
{
    const DeadZoneCase& c = GetParam();
    auto& pad = devices.AddController("Plain Pad", false);
    // The same raw value on every axis lets one expected number cover all eight fields, sliders
    // included.
    pad.Axes.fill(c.Raw);
    // Includes a centred hat and one at angle 0, which must stay distinct: the first comes back as
    // -1, the second as 0.
    pad.Hats = {9000, POV_CENTERED, 0, 31500};
    pad.Buttons = 0b101;
    TDDIDEX& ddid = Open({}, false, c.DeadZone);

    ASSERT_TRUE(ddid.ReadDevice(2));
    const DIJOYSTATE& s = ddid.State;
    for (std::int32_t value : {s.lX, s.lY, s.lZ, s.lRx, s.lRy, s.lRz, s.rglSlider[0], s.rglSlider[1]})
        EXPECT_EQ(value, c.Read);
    TDDIDAxes axes{};
    ddid.GetAxes(axes);
    // GetAxes keeps only the direction, so 14528 and 32767 both become 1.
    for (std::int32_t sign : {axes.X, axes.Y, axes.Z, axes.RX, axes.RY, axes.RZ, axes.Slider0, axes.Slider1})
        EXPECT_EQ(sign, c.Sign);
    // Hats and buttons pass unchanged.
    EXPECT_EQ(axes.POV0, 9000);
    EXPECT_EQ(axes.POV1, -1);
    EXPECT_EQ(axes.POV2, 0);
    EXPECT_EQ(axes.POV3, 31500);
    EXPECT_TRUE(ddid.ButtonDown(0));
    EXPECT_FALSE(ddid.ButtonDown(1));
    EXPECT_TRUE(ddid.ButtonDown(2));
}

INSTANTIATE_TEST_SUITE_P(Ddidex, DeadZone, ::testing::ValuesIn(DeadZoneCases), CaseName());

struct KeyboardCase {
    const char* Name;
    std::vector<std::uint8_t> Keys;
    LONG X;
    LONG Y;
};

// Opposite directions cancel, and full deflection is 32767 both ways, never -32768. Up with numpad
// 1 (down and left) cancels vertically and leaves X at -32767. Left with numpad 4 is still one
// step left, because two keys for the same direction count once.
const KeyboardCase KeyboardCases[] = {
    {"Nothing", {}, 0, 0},
    {"LeftAndRightCancel", {DIK_LEFT, DIK_RIGHT}, 0, 0},
    {"UpAndDownCancel", {DIK_UP, DIK_DOWN}, 0, 0},
    {"NumPad7IsUpLeft", {DIK_NUMPAD7}, -32767, -32767},
    {"NumPad3IsDownRight", {DIK_NUMPAD3}, 32767, 32767},
    {"NumPad9IsUpRight", {DIK_NUMPAD9}, 32767, -32767},
    {"NumPad1IsDownLeft", {DIK_NUMPAD1}, -32767, 32767},
    {"BothTablesOfOneSlotCountOnce", {DIK_LEFT, DIK_NUMPAD4}, -32767, 0},
    {"ADiagonalAddsToAnAxis", {DIK_UP, DIK_NUMPAD1}, -32767, 0},
    {"NumPadArrows", {DIK_NUMPAD6, DIK_NUMPAD2}, 32767, 32767},
    {"ArrowKeys", {DIK_RIGHT, DIK_UP}, 32767, -32767},
};

class KeyboardDevice : public DdidexTest, public ::testing::WithParamInterface<KeyboardCase> {};

TEST_P(KeyboardDevice, DirectionsFromTheKeyTables)
{
    const KeyboardCase& c = GetParam();
    for (std::uint8_t key : c.Keys) devices.SetKey(key, true);
    TDDIDEX& ddid = Open({}, false, 100);  // the dead zone does not apply
    ASSERT_TRUE(ddid.ReadDevice(0));
    EXPECT_EQ(ddid.State.lX, c.X);
    EXPECT_EQ(ddid.State.lY, c.Y);
}

INSTANTIATE_TEST_SUITE_P(Ddidex, KeyboardDevice, ::testing::ValuesIn(KeyboardCases), CaseName());

// Two keys can lead to the same button, as Z and Space do for button 0. The digits run from 1 on
// button 6 to 9 on button 14, with 0 following on button 15.
TEST_F(DdidexTest, KeyboardButtonsFromEitherTable)
{
    const struct {
        std::uint8_t Key;
        int Button;
    } cases[] = {{DIK_Z, 0}, {DIK_SPACE, 0}, {DIK_X, 1}, {DIK_ESCAPE, 1}, {DIK_C, 2}, {DIK_A, 3}, {DIK_S, 4},
                 {DIK_D, 5}, {DIK_1, 6},     {DIK_9, 14}, {DIK_0, 15}};
    TDDIDEX& ddid = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE("key " + std::to_string(c.Key));
        // Lets go of the previous case's key, since the loop below expects exactly one button to
        // be down.
        devices.Keys.fill(0);
        devices.SetKey(c.Key, true);
        ASSERT_TRUE(ddid.ReadDevice(0));
        for (int button = 0; button < 32; ++button) EXPECT_EQ(ddid.ButtonDown(button), button == c.Button) << button;
        // A pressed button is stored as 0x80, the high bit DirectInput itself uses.
        EXPECT_EQ(ddid.State.rgbButtons[c.Button], 0x80);
    }
}

TEST_F(DdidexTest, TheKeyTablesCanBeChangedAndCodesOutsideTheStateAreNoKey)
{
    devices.SetKey(DIK_Z, true);
    // Held so that a table entry of -1 would show up if it were cut to a byte, which would turn it
    // into 0xFF.
    devices.SetKey(0xFF, true);
    TDDIDEX& ddid = Open();
    // Changed after Open and still effective, so the tables are consulted while reading. The index
    // is the button number, and one key may serve several buttons: Z now gives 0 and 17.
    ddid.KeyMap2[17] = DIK_Z;
    ddid.KeyMap1[16] = 256;
    ddid.KeyMap2[16] = -1;
    ASSERT_TRUE(ddid.ReadDevice(0));
    EXPECT_TRUE(ddid.ButtonDown(0));
    EXPECT_TRUE(ddid.ButtonDown(17));
    EXPECT_FALSE(ddid.ButtonDown(16));
}

TEST_F(DdidexTest, KeyboardReadsOnceMoreAfterAFailedRead)
{
    devices.SetKey(DIK_Z, true);
    TDDIDEX& ddid = Open();
    devices.Calls.clear();
    // The last argument is how many calls fail. With 1 the retry after Acquire succeeds; with 2,
    // further down, the retry fails too and the read is given up.
    devices.Fail("keyboard.GetDeviceState", DIERR_INPUTLOST, 1);
    EXPECT_TRUE(ddid.ReadDevice(0));
    EXPECT_TRUE(ddid.ButtonDown(0));
    EXPECT_EQ(devices.Calls, (std::vector<std::string>{"keyboard.GetDeviceState", "keyboard.Acquire",
                                                       "keyboard.GetDeviceState"}));

    devices.Fail("keyboard.GetDeviceState", DIERR_INPUTLOST, 2);
    EXPECT_FALSE(ddid.ReadDevice(0));
    // The read before this one had Z down, so an empty state shows that the failure cleared it.
    EXPECT_TRUE(AllZero(ddid.State));
}

TEST_F(DdidexTest, MouseReadsItsFormatWithoutADeadZone)
{
    TDDIDEX& ddid = Open({}, false, 100);
    devices.MouseX = 7;
    devices.MouseY = -3;
    devices.MouseZ = 120;
    // Sets the first and the eighth button, the two ends of the mouse's button range.
    devices.MouseButtons = 0b10000001;
    ASSERT_TRUE(ddid.ReadDevice(1));
    EXPECT_EQ(ddid.State.lX, 7);
    // The component's mouse format asks for one axis only, so Y and the wheel read no motion.
    EXPECT_EQ(ddid.State.lY, 0);
    EXPECT_EQ(ddid.State.lZ, 0);
    EXPECT_TRUE(ddid.ButtonDown(0));
    EXPECT_TRUE(ddid.ButtonDown(7));
    EXPECT_FALSE(ddid.ButtonDown(1));
    EXPECT_FALSE(ddid.ButtonDown(8));
}

// Unlike the keyboard, the mouse does not retry in the same call: this read is lost, and the
// motion of 5 arrives with the next one.
TEST_F(DdidexTest, AFailedMouseReadAcquiresWithoutASecondRead)
{
    TDDIDEX& ddid = Open();
    devices.Calls.clear();
    devices.Fail("mouse.GetDeviceState", DIERR_INPUTLOST, 1);
    devices.MouseX = 5;
    EXPECT_FALSE(ddid.ReadDevice(1));
    EXPECT_EQ(devices.Calls, (std::vector<std::string>{"mouse.GetDeviceState", "mouse.Acquire"}));
    EXPECT_TRUE(ddid.ReadDevice(1));
    EXPECT_EQ(ddid.State.lX, 5);
}

TEST_F(DdidexTest, ReadDeviceOutsideTheDevicesFails)
{
    devices.AddController("Plain Pad", false).Axes[0] = 20000;
    TDDIDEX& ddid = Open();
    // With one controller the valid numbers are 0 to 2. The others cover a negative number, empty
    // slots (3 and 17) and numbers beyond the sixteen slots (18 and 1000).
    for (int deviceNo : {-1, 3, 17, 18, 1000}) {
        // Fills State with a nonzero axis first; otherwise the zero check after the failed read
        // would prove nothing.
        ASSERT_TRUE(ddid.ReadDevice(2));
        EXPECT_FALSE(ddid.ReadDevice(deviceNo)) << deviceNo;
        EXPECT_TRUE(AllZero(ddid.State)) << deviceNo;
    }
}

TEST_F(DdidexTest, ButtonDownOutsideTheButtonsIsFalse)
{
    // All 32 buttons are down, so a false answer for -1 or 32 comes from the range check and not
    // from a released button.
    devices.AddController("Plain Pad", false).Buttons = 0xFFFFFFFF;
    TDDIDEX& ddid = Open();
    ASSERT_TRUE(ddid.ReadDevice(2));
    EXPECT_TRUE(ddid.ButtonDown(31));
    EXPECT_FALSE(ddid.ButtonDown(-1));
    EXPECT_FALSE(ddid.ButtonDown(32));
}

TEST_F(DdidexTest, AnUnpluggedControllerFailsUntilItIsBackAndAcquired)
{
    auto& pad = devices.AddController("Plain Pad", false);
    pad.Axes[0] = -20000;
    devices.SetKey(DIK_Z, true);
    TDDIDEX& ddid = Open();
    ASSERT_TRUE(ddid.ReadDevice(2));

    pad.Attached = false;
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_FALSE(ddid.ReadDevice(2));
        EXPECT_TRUE(AllZero(ddid.State));
        // Also leaves Z's button in State, so the next round checks again that a failed controller
        // read clears it.
        EXPECT_TRUE(ddid.ReadDevice(0));  // the keyboard goes on
    }
    pad.Attached = true;
    // The failed read acquires it again; the next read has data.
    EXPECT_FALSE(ddid.ReadDevice(2));
    EXPECT_TRUE(ddid.ReadDevice(2));
    // Checks the sign alone, because the exact value depends on the dead zone the fixture opens
    // with.
    EXPECT_LT(ddid.State.lX, 0);
}

// Losing the foreground stops the three devices, and they come back at different speeds: the
// keyboard on the first read, the mouse and the controller on the second.
TEST_F(DdidexTest, ForegroundDevicesStopWhileTheWindowIsInTheBackground)
{
    devices.AddController("Plain Pad", false).Axes[0] = 20000;
    TDDIDEX& ddid = Open();
    devices.WindowActive = false;
    EXPECT_FALSE(ddid.ReadDevice(0));
    EXPECT_FALSE(ddid.ReadDevice(1));
    EXPECT_FALSE(ddid.ReadDevice(2));
    devices.WindowActive = true;
    EXPECT_TRUE(ddid.ReadDevice(0));  // acquired and read again at once
    // The mouse and the controller acquire on a failed read and have data from the next.
    EXPECT_FALSE(ddid.ReadDevice(1));
    EXPECT_TRUE(ddid.ReadDevice(1));
    EXPECT_FALSE(ddid.ReadDevice(2));
    EXPECT_TRUE(ddid.ReadDevice(2));
}

TEST_F(DdidexTest, BackgroundDevicesReadWhileTheWindowIsInTheBackground)
{
    devices.AddController("Plain Pad", false);
    // The second argument selects background access, which keeps devices readable while another
    // window is active.
    TDDIDEX& ddid = Open({}, true);
    devices.WindowActive = false;
    EXPECT_TRUE(ddid.ReadDevice(0));
    EXPECT_TRUE(ddid.ReadDevice(1));
    EXPECT_TRUE(ddid.ReadDevice(2));
}

}  // namespace
