/*
 * Runs the Win32 DirectInput backend against the real system and a shown window. Some tests go
 * through the TDDIDEX component, which opens the devices in Loaded and fills State in ReadDevice;
 * the others call the interfaces directly and check which arguments are refused and with which
 * code. The results depend on the machine: no controller may be attached, and no key or mouse
 * button may be down.
 */
#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "input/Ddidex.h"
#include "platform/backends/win32/dinput_win32.h"
#include "platform/backends/win32/win32_system.h"
#include "platform/backends/win32/win32_window.h"

// The system's header stays out of this file, as out of the component's: the names here are the
// platform's own.
using namespace dinput;

namespace {

// The system's DirectInput on a real window, as the game opens it.
class DirectInputTest : public testing::Test {
protected:
    void SetUp() override
    {
        window.Show();
        // The count is not a member of the fixture and outlasts it, so it starts again from zero
        // for each test.
        Ddidex::DebugCount = 0;
    }
    // Runs before the members are destroyed, so the component goes away with the raising option
    // off. An exception leaving a destructor would end the test program.
    void TearDown() override { component.SetDebugOption({}); }

    // The component is built from the three members above it, so it has to stay last: members are
    // constructed in this order and destroyed in reverse.
    platform::win32::Win32Window window;
    platform::win32::Win32DirectInput directInput;
    platform::win32::Win32System system;
    TDDIDEX component{"DDIDEX1", directInput, window.Handle(), system};
};

// Compares raw bytes, so the hats must be zero too: one holding POV_CENTERED would fail.
bool AllZero(const DIJOYSTATE& state)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&state);
    for (std::size_t i = 0; i < sizeof state; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

}  // namespace

// Every reported step raises here instead of ending the program, so a failure names its step.
TEST_F(DirectInputTest, ComponentOpensKeyboardAndMouseWithoutAController)
{
    component.SetDebugOption({dioExceptOnError});
    ASSERT_NO_THROW(component.Loaded());
    EXPECT_NE(component.DInput, nullptr);
    EXPECT_NE(component.KeyboardDevice, nullptr);
    EXPECT_NE(component.MouseDevice, nullptr);
    EXPECT_EQ(component.JoyCount, 0);
    // With JoyCount 0 there is nothing to read at index 2: the call reports failure and State
    // holds zeros.
    EXPECT_FALSE(component.ReadDevice(2));
    EXPECT_TRUE(AllZero(component.State));
}

// In background mode the devices read whichever window is active; nothing is pressed here.
TEST_F(DirectInputTest, KeyboardAndMouseReadInBackgroundMode)
{
    component.SetDebugOption({dioExceptOnError});
    // Set before Loaded, which is the call that opens the devices.
    component.BackGround = true;
    ASSERT_NO_THROW(component.Loaded());
    ASSERT_TRUE(component.ReadDevice(0));
    EXPECT_TRUE(AllZero(component.State));
    EXPECT_TRUE(component.ReadDevice(1));
    // Only the buttons have a known value; the mouse may have moved, so the axes are not compared.
    for (int button = 0; button < 8; ++button) EXPECT_EQ(component.State.rgbButtons[button], 0);
}

TEST_F(DirectInputTest, OnlyTheAnsiInterfaceIsCreated)
{
    // Starts as a non-null value that is no real object, so the check for null proves that the
    // refused call cleared it.
    IDirectInput8* input = reinterpret_cast<IDirectInput8*>(1);
    EXPECT_EQ(directInput.DirectInput8Create(DIRECTINPUT_VERSION, GUID_SysKeyboard, &input), DIERR_INVALIDPARAM);
    EXPECT_EQ(input, nullptr);
    EXPECT_EQ(directInput.DirectInput8Create(DIRECTINPUT_VERSION, IID_IDirectInput8A, nullptr), DIERR_INVALIDPARAM);
    ASSERT_EQ(directInput.DirectInput8Create(DIRECTINPUT_VERSION, IID_IDirectInput8A, &input), DI_OK);
    ASSERT_NE(input, nullptr);
    input->Release();
}

// What the platform's API and the system's do not share is refused before the system sees it;
// the rest comes back with the system's own result.
TEST_F(DirectInputTest, DeviceCallsThatCannotBeTranslatedAreRefused)
{
    IDirectInput8* input = nullptr;
    ASSERT_EQ(directInput.DirectInput8Create(DIRECTINPUT_VERSION, IID_IDirectInput8A, &input), DI_OK);
    IDirectInputDevice8* mouse = nullptr;
    ASSERT_EQ(input->CreateDevice(GUID_SysMouse, &mouse), DI_OK);

    // Matches no object type and no property, so it serves below both as an unknown axis and as an
    // unknown property.
    constexpr GUID NoObjectType{0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    const DIOBJECTDATAFORMAT unknownType[1] = {{&NoObjectType, 0, DIDFT_RELAXIS | DIDFT_ANYINSTANCE, 0}};
    const DIOBJECTDATAFORMAT xAxis[1] = {{&GUID_XAxis, 0, DIDFT_RELAXIS | DIDFT_ANYINSTANCE, 0}};
    // Each refused row departs from the last one in a single field. That last row, one relative
    // axis of 4 bytes at offset 0, is accepted, which shows that the changed field caused the
    // refusal.
    const struct {
        const char* What;
        DIDATAFORMAT Format;
        HRESULT Expected;
    } formats[] = {
        {"wrong record size", {sizeof(DIDATAFORMAT) + 4, sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, 4, 1, xAxis},
         DIERR_INVALIDPARAM},
        {"wrong entry size", {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT) - 4, DIDF_RELAXIS, 4, 1, xAxis},
         DIERR_INVALIDPARAM},
        {"entries missing", {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, 4, 1, nullptr},
         DIERR_INVALIDPARAM},
        {"unknown object type", {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, 4, 1, unknownType},
         DIERR_INVALIDPARAM},
        {"the mouse's X axis", {sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, 4, 1, xAxis}, DI_OK},
    };
    for (const auto& test : formats) EXPECT_EQ(mouse->SetDataFormat(&test.Format), test.Expected) << test.What;
    EXPECT_EQ(mouse->SetDataFormat(nullptr), DIERR_INVALIDPARAM);

    DIPROPRANGE range{{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), DIJOFS_X, DIPH_BYOFFSET}, -32768, 32767};
    EXPECT_EQ(mouse->SetProperty(NoObjectType, &range.diph), DIERR_UNSUPPORTED);
    // The header alone is 16 bytes and the full range 24, so this size is too small for
    // DIPROP_RANGE. The call before it had the right size and failed on the property instead.
    range.diph.dwSize = sizeof(DIPROPHEADER);
    EXPECT_EQ(mouse->SetProperty(DIPROP_RANGE, &range.diph), DIERR_INVALIDPARAM);
    EXPECT_EQ(mouse->SetProperty(DIPROP_RANGE, nullptr), DIERR_INVALIDPARAM);
    // The system's own code, not the platform's one of the same meaning.
    DIMOUSESTATE2 state{};
    // The HRESULT form of Win32 error 12. The mouse is never acquired in this test, so reading its
    // state must fail.
    constexpr auto SystemNotAcquired = static_cast<HRESULT>(0x8007000Cu);
    EXPECT_EQ(mouse->GetDeviceState(sizeof state, &state), SystemNotAcquired);

    mouse->Release();
    input->Release();
}

TEST_F(DirectInputTest, EnumerationWithoutControllersCallsNothingBack)
{
    IDirectInput8* input = nullptr;
    ASSERT_EQ(directInput.DirectInput8Create(DIRECTINPUT_VERSION, IID_IDirectInput8A, &input), DI_OK);
    int calls = 0;
    // Captures nothing, so it converts to the plain function pointer EnumDevices takes; the
    // counter travels through the context pointer.
    const auto count = [](const DIDEVICEINSTANCE*, void* context) -> BOOL {
        ++*static_cast<int*>(context);
        return DIENUM_CONTINUE;
    };
    EXPECT_EQ(input->EnumDevices(DI8DEVCLASS_GAMECTRL, count, &calls, DIEDFL_ATTACHEDONLY), DI_OK);
    EXPECT_EQ(calls, 0);
    // A missing callback is refused even though there is no controller to report.
    EXPECT_EQ(input->EnumDevices(DI8DEVCLASS_GAMECTRL, nullptr, &calls, DIEDFL_ATTACHEDONLY), DIERR_INVALIDPARAM);
    input->Release();
}
