/*
 * Runs the joystick component against the SDL backend, with SDL's virtual joysticks in place of
 * hardware. A test attaches joysticks, calls Open to create the component, moves axes, buttons and
 * hats through its own handles, and compares what ReadDevice leaves in State. Joysticks are
 * devices 2 and up, so the first name in JoyNames belongs to device 2. Attaching comes before
 * Open, except where a test is about plugging in again. The component uses the backend, so it is
 * destroyed first.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "input/Ddidex.h"
#include "platform/backends/sdl/dinput_sdl.h"
#include "platform/backends/sdl/sdl_system.h"

using namespace dinput;
using platform::sdl::SdlDirectInput;

namespace {

// Does nothing but report success: having this callback is what makes a virtual joystick count as
// one with force feedback.
int Rumble(void*, Uint16, Uint16) { return 0; }

// One of SDL's virtual joysticks, with the test's own handle for moving it.
struct Virtual {
    SDL_JoystickID Id = -1;
    SDL_Joystick* Handle = nullptr;

    void Axis(int axis, Sint16 value) const { SDL_JoystickSetVirtualAxis(Handle, axis, value); }
    void Button(int button, bool down) const { SDL_JoystickSetVirtualButton(Handle, button, down); }
    void Hat(int hat, Uint8 value) const { SDL_JoystickSetVirtualHat(Handle, hat, value); }
};

// The joystick component on SDL's joysticks, in background mode (the tests have no window with
// focus), with failures raised as exceptions.
class SdlDInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        backend = std::make_unique<SdlDirectInput>();
        // Device numbers and counts in the tests assume virtual joysticks only, and a real one
        // would shift them. TearDown still runs after a skip and finds no component and no
        // joysticks.
        if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a real joystick is plugged in";
        // These flags are shared by the whole process, so a value left by an earlier test is
        // cleared here; Open then turns on exceptions for its component alone.
        Ddidex::HaltOnErrorOn = Ddidex::DebugMessageOn = Ddidex::ExceptOnErrorOn = false;
    }
    void TearDown() override
    {
        // The component goes first because it works through the backend. The joysticks follow
        // while SDL can still detach them, and the backend goes last.
        component.reset();
        for (Virtual& joystick : joysticks) Detach(joystick);
        backend.reset();
    }

    // The type makes SDL treat the joystick as a game controller, with axes and buttons in the
    // order of its own controller constants. A new axis stands at 0, which for a trigger means
    // half pulled, so both triggers are moved to their lowest position before the test sees them.
    Virtual& AttachController(const char* name, bool rumble)
    {
        SDL_VirtualJoystickDesc desc{};
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        if (rumble) desc.Rumble = Rumble;
        Virtual& joystick = Attach(desc);
        // Triggers rest at the bottom of their range.
        joystick.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
        joystick.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
        return joystick;
    }
    // With an unknown type SDL has no controller layout for it, so the backend has to report its
    // axes, buttons and hats by plain number.
    Virtual& AttachJoystick(const char* name, int axes, int buttons, int hats)
    {
        SDL_VirtualJoystickDesc desc{};
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.name = name;
        return Attach(desc);
    }
    static void Detach(Virtual& joystick)
    {
        // A test may have detached the joystick already, and TearDown calls this for all of them,
        // so a second call must do nothing.
        if (joystick.Handle == nullptr) return;
        // SDL detaches by device index, which changes as joysticks come and go, so the current
        // index is looked up from the instance ID.
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == joystick.Id) SDL_JoystickDetachVirtual(index);
        SDL_JoystickClose(joystick.Handle);
        joystick.Handle = nullptr;
    }

    // The options are set before Loaded, which starts the component with them. From here on the
    // component raises errors as exceptions, so a test that sees ReadDevice return false also
    // shows that this failure is not raised.
    TDDIDEX& Open(int deadZone = 0, bool backGround = true)
    {
        component = std::make_unique<TDDIDEX>("DDIDEX1", *backend, &window, system);
        component->SetDebugOption({dioExceptOnError});
        component->BackGround = backGround;
        component->DeadZone = deadZone;
        component->Loaded();
        return *component;
    }

    std::unique_ptr<SdlDirectInput> backend;
    platform::sdl::SdlSystem system;
    std::deque<Virtual> joysticks;  // references to them stay valid
    std::unique_ptr<TDDIDEX> component;
    int window = 0;  // stands for the owner window, which never has the focus here

private:
    // The index is good only until the list changes, so the instance ID is stored instead. The
    // handle is the test's own: SDL counts how often a joystick is opened, and closing this one
    // does not close the backend's.
    Virtual& Attach(SDL_VirtualJoystickDesc& desc)
    {
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* handle = SDL_JoystickOpen(index);
        EXPECT_NE(handle, nullptr) << SDL_GetError();
        return joysticks.emplace_back(Virtual{SDL_JoystickInstanceID(handle), handle});
    }
};

TEST_F(SdlDInputTest, ForceFeedbackControllersComeFirst)
{
    AttachController("Plain Pad", false);
    AttachController("Rumble Pad", true);
    AttachJoystick("Raw Stick", 3, 5, 1);
    TDDIDEX& ddid = Open();
    // The rumble pad was attached second but comes first; the other two keep the order they were
    // attached in.
    EXPECT_EQ(ddid.JoyNames, (std::vector<std::string>{"Rumble Pad", "Plain Pad", "Raw Stick"}));
    // FFMarks is indexed by device number, so 2 is the rumble pad.
    EXPECT_TRUE(ddid.FFMarks[2]);
    EXPECT_FALSE(ddid.FFMarks[3]);
    EXPECT_FALSE(ddid.FFMarks[4]);
    for (int deviceNo = 0; deviceNo <= 4; ++deviceNo) EXPECT_TRUE(ddid.ReadDevice(deviceNo)) << deviceNo;
    // Three joysticks end at device 4. A number past the last device gives false, not an
    // exception.
    EXPECT_FALSE(ddid.ReadDevice(5));
}

TEST_F(SdlDInputTest, TwoControllersOfOneModelAreTwoDevices)
{
    const Virtual& first = AttachController("Plain Pad", false);
    const Virtual& second = AttachController("Plain Pad", false);
    // The names are equal, so only the different positions can tell the two apart.
    first.Axis(SDL_CONTROLLER_AXIS_LEFTX, -1000);
    second.Axis(SDL_CONTROLLER_AXIS_LEFTX, 2000);
    TDDIDEX& ddid = Open();
    ASSERT_EQ(ddid.JoyCount, 2);
    ASSERT_TRUE(ddid.ReadDevice(2));
    // State holds the last device read, so it has to be checked before the next ReadDevice. The
    // value equals SDL's own: the component's axis range leaves positions unscaled.
    EXPECT_EQ(ddid.State.lX, -1000);
    ASSERT_TRUE(ddid.ReadDevice(3));
    EXPECT_EQ(ddid.State.lX, 2000);
}

TEST_F(SdlDInputTest, AControllerReportsItsSticksAndTriggers)
{
    const Virtual& pad = AttachController("Plain Pad", false);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, 15000);
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1000);
    pad.Axis(SDL_CONTROLLER_AXIS_RIGHTY, -1000);
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    TDDIDEX& ddid = Open();
    ASSERT_TRUE(ddid.ReadDevice(2));
    EXPECT_EQ(ddid.State.lX, -20000);
    EXPECT_EQ(ddid.State.lY, 15000);
    // The left trigger is at rest and reads 0, while the right one is fully pulled and reads
    // 32767: a trigger uses only the upper half of the axis range.
    EXPECT_EQ(ddid.State.lZ, 0);
    EXPECT_EQ(ddid.State.lRx, 1000);
    EXPECT_EQ(ddid.State.lRy, -1000);
    EXPECT_EQ(ddid.State.lRz, 32767);
    EXPECT_EQ(ddid.State.rglSlider[0], 0);
    for (DWORD pov : ddid.State.rgdwPOV) EXPECT_EQ(pov, POV_CENTERED);

    // Through the game's dead zone.
    ddid.DeadZone = 30;
    ASSERT_TRUE(ddid.ReadDevice(2));
    // A dead zone of 30 percent ends at 9830 of 32767, and what lies beyond it is stretched over
    // the full range. For X, (20000 - 9830) * 32767 / (32767 - 9830) = 14528.5, read as -14528 on
    // the left side; for Y, 15000 gives 7385.7, read as 7385.
    EXPECT_EQ(ddid.State.lX, -14528);
    EXPECT_EQ(ddid.State.lY, 7385);
    TDDIDAxes axes{};
    // GetAxes works from the last State and reduces each axis to -1, 0 or 1. The right stick's
    // 1000 lies inside the dead zone and gives 0.
    ddid.GetAxes(axes);
    EXPECT_EQ(axes.X, -1);
    EXPECT_EQ(axes.Y, 1);
    EXPECT_EQ(axes.RX, 0);
    // 9830 is the very edge of the dead zone and still counts as centred.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 9830);
    ASSERT_TRUE(ddid.ReadDevice(2));
    ddid.GetAxes(axes);
    EXPECT_EQ(axes.X, 0);
}

TEST_F(SdlDInputTest, ControllerButtonsInTheUsualOrder)
{
    const struct {
        SDL_GameControllerButton Button;
        int Index;  // -1: not reported
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, 0},           {SDL_CONTROLLER_BUTTON_B, 1},
        {SDL_CONTROLLER_BUTTON_X, 2},           {SDL_CONTROLLER_BUTTON_Y, 3},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5},
        {SDL_CONTROLLER_BUTTON_BACK, 6},        {SDL_CONTROLLER_BUTTON_START, 7},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 8},   {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 9},
        {SDL_CONTROLLER_BUTTON_GUIDE, -1},
    };
    const Virtual& pad = AttachController("Plain Pad", false);
    TDDIDEX& ddid = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE("SDL button " + std::to_string(c.Button));
        pad.Button(c.Button, true);
        ASSERT_TRUE(ddid.ReadDevice(2));
        // All 32 buttons are checked, so one reported at a second place fails too. An Index of -1
        // matches none of them, which means that no button may be down.
        for (int index = 0; index < 32; ++index) EXPECT_EQ(ddid.ButtonDown(index), index == c.Index) << index;
        // Released again, so that the next row has only its own button down.
        pad.Button(c.Button, false);
    }
}

TEST_F(SdlDInputTest, TheDPadFoldsIntoTheStickAndIsHatZero)
{
    // The stick is held at X -20000 throughout. A pressed direction pushes its own axis to the end
    // and leaves the other to the stick: up alone gives X -20000 and Y -32768. The hat is in
    // hundredths of a degree clockwise from up, so down with left is 22500, and up is 0, which
    // differs from centred.
    const struct {
        std::vector<SDL_GameControllerButton> Held;
        LONG X, Y;
        DWORD Pov;
    } cases[] = {
        {{}, -20000, 0, POV_CENTERED},
        {{SDL_CONTROLLER_BUTTON_DPAD_LEFT}, -32768, 0, 27000},
        {{SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, 32767, 0, 9000},
        {{SDL_CONTROLLER_BUTTON_DPAD_UP}, -20000, -32768, 0},
        {{SDL_CONTROLLER_BUTTON_DPAD_DOWN}, -20000, 32767, 18000},
        {{SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, 32767, -32768, 4500},
        {{SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, -32768, 32767, 22500},
    };
    const Virtual& pad = AttachController("Plain Pad", false);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    TDDIDEX& ddid = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE("case with " + std::to_string(c.Held.size()) + " held, POV " + std::to_string(c.Pov));
        for (SDL_GameControllerButton button : c.Held) pad.Button(button, true);
        ASSERT_TRUE(ddid.ReadDevice(2));
        EXPECT_EQ(ddid.State.lX, c.X);
        EXPECT_EQ(ddid.State.lY, c.Y);
        EXPECT_EQ(ddid.State.rgdwPOV[0], c.Pov);
        for (SDL_GameControllerButton button : c.Held) pad.Button(button, false);
    }
}

TEST_F(SdlDInputTest, AnUnknownJoystickReportsRawAxesButtonsAndHats)
{
    // One axis more than the state has room for: the first eight go to the six axes and two
    // sliders in order, and the ninth, at 9000, appears nowhere.
    const Virtual& stick = AttachJoystick("Raw Stick", 9, 40, 2);
    for (int axis = 0; axis < 9; ++axis) stick.Axis(axis, static_cast<Sint16>(1000 * (axis + 1)));
    stick.Button(4, true);
    stick.Button(31, true);
    // Button 32 must neither appear nor wrap round to button 0.
    stick.Button(32, true);  // beyond the state's 32 buttons
    stick.Hat(0, SDL_HAT_RIGHTUP);
    stick.Hat(1, SDL_HAT_LEFTDOWN);
    TDDIDEX& ddid = Open();
    ASSERT_TRUE(ddid.ReadDevice(2));
    const DIJOYSTATE& s = ddid.State;
    EXPECT_EQ((std::vector<LONG>{s.lX, s.lY, s.lZ, s.lRx, s.lRy, s.lRz, s.rglSlider[0], s.rglSlider[1]}),
              (std::vector<LONG>{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000}));
    EXPECT_EQ(s.rgdwPOV[0], 4500u);
    EXPECT_EQ(s.rgdwPOV[1], 22500u);
    EXPECT_EQ(s.rgdwPOV[2], POV_CENTERED);
    for (int index = 0; index < 32; ++index) EXPECT_EQ(ddid.ButtonDown(index), index == 4 || index == 31) << index;
}

TEST_F(SdlDInputTest, AnUnpluggedControllerFailsWhileTheKeyboardGoesOnAndComesBack)
{
    Virtual& pad = AttachController("Plain Pad", false);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    TDDIDEX& ddid = Open();
    ASSERT_TRUE(ddid.ReadDevice(2));

    Detach(pad);
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_FALSE(ddid.ReadDevice(2));
        // A failed read clears the state, so the old -20000 does not keep the player moving after
        // the controller is gone.
        EXPECT_EQ(ddid.State.lX, 0);
        EXPECT_TRUE(ddid.ReadDevice(0));
    }

    // The same model plugged in again: the failed read acquires it, the next one reads it.
    const Virtual& again = AttachController("Plain Pad", false);
    again.Axis(SDL_CONTROLLER_AXIS_LEFTX, 25000);
    EXPECT_FALSE(ddid.ReadDevice(2));
    ASSERT_TRUE(ddid.ReadDevice(2));
    EXPECT_EQ(ddid.State.lX, 25000);
}

TEST_F(SdlDInputTest, AnotherModelDoesNotTakeAnUnpluggedControllersPlace)
{
    Virtual& pad = AttachController("Plain Pad", false);
    TDDIDEX& ddid = Open();
    ASSERT_TRUE(ddid.ReadDevice(2));
    // Detach only clears the handle; the entry stays in the deque, so attaching another joystick
    // does not disturb it.
    Detach(pad);
    AttachController("Other Pad", false);
    // Three reads are one more than the same model would need, which is back on the second read.
    for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(ddid.ReadDevice(2));
}

TEST_F(SdlDInputTest, AControllerPluggedInAgainGoesToOneDeviceOnly)
{
    Virtual& first = AttachController("Plain Pad", false);
    Virtual& second = AttachController("Plain Pad", false);
    TDDIDEX& ddid = Open();
    Detach(first);
    Detach(second);
    // Both devices notice the loss before anything is plugged in, so both are looking for this
    // model when one controller returns.
    EXPECT_FALSE(ddid.ReadDevice(2));
    EXPECT_FALSE(ddid.ReadDevice(3));

    AttachController("Plain Pad", false).Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);
    EXPECT_FALSE(ddid.ReadDevice(2));  // takes it
    EXPECT_FALSE(ddid.ReadDevice(3));
    EXPECT_TRUE(ddid.ReadDevice(2));
    EXPECT_EQ(ddid.State.lX, 3000);
    // Device 3 still fails although a controller of its model is attached, because device 2 holds
    // it.
    EXPECT_FALSE(ddid.ReadDevice(3));
}

TEST_F(SdlDInputTest, ForegroundDevicesNeedTheWindowToHaveFocus)
{
    AttachController("Plain Pad", false);
    // The only test in foreground mode. The component still starts and lists the controller, but
    // each device fails to read, as the window never has the focus.
    TDDIDEX& ddid = Open(0, false);
    EXPECT_EQ(ddid.JoyCount, 1);
    for (int deviceNo = 0; deviceNo <= 2; ++deviceNo) EXPECT_FALSE(ddid.ReadDevice(deviceNo)) << deviceNo;
}

}  // namespace
