#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/devices/dinput_device.h"
#include "platform/backends/headless/dinput_scripted.h"
#include "support/cases.h"

using namespace dinput;
using platform::headless::ScriptedDirectInput;

namespace {

// The scripted backend's objects used directly, as the component would.
class ScriptedDevicesTest : public ::testing::Test {
protected:
    // Every test therefore starts with one live object and one entry in the call log, which the
    // creation and failure tests below count on.
    void SetUp() override { ASSERT_EQ(devices.DirectInput8Create(DIRECTINPUT_VERSION, IID_IDirectInput8A, &input), DI_OK); }
    void TearDown() override
    {
        // Devices are released before the input object that made them. A reference kept anywhere
        // else shows up as a live object and fails the test that caused it.
        for (IDirectInputDevice8* device : opened) device->Release();
        input->Release();
        EXPECT_EQ(devices.LiveObjects(), 0);
    }

    // The fixture owns the reference, so a test must not release the device itself. A null device
    // is not recorded, which lets TearDown call Release on each entry without a check.
    IDirectInputDevice8* Create(const GUID& guid)
    {
        IDirectInputDevice8* device = nullptr;
        EXPECT_EQ(input->CreateDevice(guid, &device), DI_OK);
        if (device) opened.push_back(device);
        return device;
    }
    // By default the list holds attached controllers only, in the order they were added, so at(0)
    // is the first one added that is still plugged in.
    std::vector<DIDEVICEINSTANCE> Enumerate(DWORD flags = DIEDFL_ATTACHEDONLY)
    {
        std::vector<DIDEVICEINSTANCE> found;
        EXPECT_EQ(input->EnumDevices(DI8DEVCLASS_GAMECTRL, Collect, &found, flags), DI_OK);
        return found;
    }
    // The first controller, created with the joystick format and acquired.
    IDirectInputDevice8* OpenPad()
    {
        // at(0) throws when nothing is attached, so AddController has to come first. The tests
        // call Acquire themselves afterwards, which leaves them free to set axis ranges before it.
        IDirectInputDevice8* pad = Create(Enumerate().at(0).guidInstance);
        EXPECT_EQ(pad->SetDataFormat(&c_dfDIJoystick), DI_OK);
        return pad;
    }
    // Works for a device with the joystick format only: the size passed must equal the data size
    // of the format, and c_dfDIJoystick describes exactly one DIJOYSTATE.
    static DIJOYSTATE Read(IDirectInputDevice8* device)
    {
        DIJOYSTATE state{};
        EXPECT_EQ(device->GetDeviceState(sizeof state, &state), DI_OK);
        return state;
    }
    // EnumDevices takes a plain function and a context pointer, so the vector to fill travels
    // through the context. The instance is copied, and the list does not depend on the pointer
    // staying valid after the call.
    static BOOL Collect(const DIDEVICEINSTANCE* instance, void* context)
    {
        static_cast<std::vector<DIDEVICEINSTANCE>*>(context)->push_back(*instance);
        return DIENUM_CONTINUE;
    }
    // DIPH_BYOFFSET makes the offset name an object by its place in the data format, as DIJOFS_Y
    // does for lY, so the device needs its format before a range can be set.
    static DIPROPRANGE Range(DWORD offset, LONG min, LONG max)
    {
        return {{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), offset, DIPH_BYOFFSET}, min, max};
    }

    ScriptedDirectInput devices;
    IDirectInput8* input = nullptr;
    std::vector<IDirectInputDevice8*> opened;
    // Only its address matters: it serves as a window handle, and in CreationFailsCleanly as a
    // pointer that is not null.
    int window = 0;
};

// One format to offer to a controller with two axes, and the result SetDataFormat must give for
// it.
struct FormatCase {
    const char* Name;
    DIDATAFORMAT Format;
    HRESULT Result;
};

// The fields are the object's GUID, its byte offset in the data, its type with instance, and its
// flags. An axis fills four bytes, so this one covers bytes 0 to 3.
const DIOBJECTDATAFORMAT AxisAt0{&GUID_XAxis, 0, DIDFT_AXIS | DIDFT_ANYINSTANCE, 0};
// An axis value must start at a multiple of four; offset 2 does not.
const DIOBJECTDATAFORMAT Misaligned[] = {{&GUID_XAxis, 2, DIDFT_AXIS | DIDFT_ANYINSTANCE, 0}};
// A button takes one byte. In data of 8 bytes the last valid offset is 7, so offset 8 is the first
// one outside.
const DIOBJECTDATAFORMAT PastTheEnd[] = {{nullptr, 8, DIDFT_BUTTON | DIDFT_ANYINSTANCE, 0}};
// The axis covers bytes 0 to 3 and the button claims byte 3, so the two share one byte.
const DIOBJECTDATAFORMAT Overlapping[] = {AxisAt0, {nullptr, 3, DIDFT_BUTTON | DIDFT_ANYINSTANCE, 0}};
// The type has none of the axis, button or POV bits.
const DIOBJECTDATAFORMAT UnknownType[] = {{nullptr, 0, 0x40 | DIDFT_ANYINSTANCE, 0}};
// One entry must ask for one kind of object; axis and button together leave its size in the data
// undecided.
const DIOBJECTDATAFORMAT MixedType[] = {{nullptr, 0, DIDFT_AXIS | DIDFT_BUTTON | DIDFT_ANYINSTANCE, 0}};
const DIOBJECTDATAFORMAT EntryFlags[] = {{&GUID_XAxis, 0, DIDFT_AXIS | DIDFT_ANYINSTANCE, 1}};
// The controller has only X and Y, and without DIDFT_OPTIONAL an Rz axis that cannot be matched
// makes the whole format fail.
const DIOBJECTDATAFORMAT MissingRequired[] = {{&GUID_RzAxis, 0, DIDFT_AXIS | DIDFT_ANYINSTANCE, 0}};
// The same entry with DIDFT_OPTIONAL is accepted, and its four bytes then read as zero.
const DIOBJECTDATAFORMAT MissingOptional[] = {{&GUID_RzAxis, 0, DIDFT_AXIS | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0}};
// With no GUID the instance number alone picks the object. Instances count from 0, so 1 is the
// second axis, Y.
const DIOBJECTDATAFORMAT SecondInstance[] = {{nullptr, 0, DIDFT_AXIS | DIDFT_MAKEINSTANCE(1), 0}};
constexpr DWORD FormatSize = sizeof(DIDATAFORMAT);
constexpr DWORD EntrySize = sizeof(DIOBJECTDATAFORMAT);

// The format fields are structure size, entry size, axis mode, data size, entry count and entries.
// Each refused row breaks one rule and keeps the rest valid, so its result can only come from that
// rule; rows about the header have no entries at all. EntriesMissing claims one entry but gives a
// null array.
const FormatCase FormatCases[] = {
    {"Joystick", c_dfDIJoystick, DI_OK},
    {"WrongSize", {FormatSize + 4, EntrySize, DIDF_ABSAXIS, 80, 0, nullptr}, DIERR_INVALIDPARAM},
    {"WrongEntrySize", {FormatSize, EntrySize - 4, DIDF_ABSAXIS, 80, 0, nullptr}, DIERR_INVALIDPARAM},
    {"NoAxisMode", {FormatSize, EntrySize, 0, 80, 0, nullptr}, DIERR_INVALIDPARAM},
    {"BothAxisModes", {FormatSize, EntrySize, DIDF_ABSAXIS | DIDF_RELAXIS, 80, 0, nullptr}, DIERR_INVALIDPARAM},
    {"EmptyData", {FormatSize, EntrySize, DIDF_ABSAXIS, 0, 0, nullptr}, DIERR_INVALIDPARAM},
    {"DataNotInWholeWords", {FormatSize, EntrySize, DIDF_ABSAXIS, 6, 0, nullptr}, DIERR_INVALIDPARAM},
    {"EntriesMissing", {FormatSize, EntrySize, DIDF_ABSAXIS, 8, 1, nullptr}, DIERR_INVALIDPARAM},
    {"MisalignedAxis", {FormatSize, EntrySize, DIDF_ABSAXIS, 8, 1, Misaligned}, DIERR_INVALIDPARAM},
    {"PastTheEnd", {FormatSize, EntrySize, DIDF_ABSAXIS, 8, 1, PastTheEnd}, DIERR_INVALIDPARAM},
    {"Overlapping", {FormatSize, EntrySize, DIDF_ABSAXIS, 8, 2, Overlapping}, DIERR_INVALIDPARAM},
    {"UnknownType", {FormatSize, EntrySize, DIDF_ABSAXIS, 8, 1, UnknownType}, DIERR_INVALIDPARAM},
    {"MixedType", {FormatSize, EntrySize, DIDF_ABSAXIS, 8, 1, MixedType}, DIERR_INVALIDPARAM},
    {"EntryFlags", {FormatSize, EntrySize, DIDF_ABSAXIS, 8, 1, EntryFlags}, DIERR_INVALIDPARAM},
    {"MissingRequired", {FormatSize, EntrySize, DIDF_ABSAXIS, 8, 1, MissingRequired}, DIERR_INVALIDPARAM},
    {"MissingOptional", {FormatSize, EntrySize, DIDF_ABSAXIS, 8, 1, MissingOptional}, DI_OK},
    {"SecondInstance", {FormatSize, EntrySize, DIDF_ABSAXIS, 8, 1, SecondInstance}, DI_OK},
};

// Joins the fixture with a table row, so each format meets a fresh backend and a fresh device.
class DataFormat : public ScriptedDevicesTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(DataFormat, IsCheckedAgainstTheDevice)
{
    // The reference stays tied to the scripted controller: values written through it are what the
    // device reports later.
    auto& pad = devices.AddController("Two Axes", false);
    pad.AxisCount = 2;
    pad.Axes = {111, -222};
    IDirectInputDevice8* device = Create(Enumerate().at(0).guidInstance);
    const FormatCase& c = GetParam();
    // A different result ends the test here, since the steps below depend on whether the format
    // was taken.
    ASSERT_EQ(device->SetDataFormat(&c.Format), c.Result);
    if (c.Result != DI_OK) {
        EXPECT_EQ(device->Acquire(), DIERR_INVALIDPARAM);  // still no format
        return;
    }
    ASSERT_EQ(device->Acquire(), DI_OK);
    // The buffer starts as 0xEE, so a byte the device leaves alone cannot pass for a zero it
    // wrote.
    std::vector<std::uint8_t> data(c.Format.dwDataSize, 0xEE);
    ASSERT_EQ(device->GetDeviceState(c.Format.dwDataSize, data.data()), DI_OK);
    // Comparing the pointer with the entry array tells which row is running. The value is copied
    // out because the buffer is only bytes.
    if (c.Format.rgodf == SecondInstance) {
        LONG y = 0;
        std::memcpy(&y, data.data(), 4);
        EXPECT_EQ(y, 32546);  // Y at -222, in the default range 0 .. 65535
    }
    // An optional object the controller lacks is cleared, and so are bytes 4 to 7, which no entry
    // covers.
    if (c.Format.rgodf == MissingOptional) {
        EXPECT_EQ(data, std::vector<std::uint8_t>(8, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(ScriptedDevices, DataFormat, ::testing::ValuesIn(FormatCases), CaseName());

// Walks one device through its three stages: no format, format set, acquired. The error changes
// with the stage: without a format the calls give DIERR_INVALIDPARAM, with a format but not
// acquired DIERR_NOTACQUIRED.
TEST_F(ScriptedDevicesTest, CallsInTheWrongOrderFail)
{
    devices.AddController("Plain Pad", false);
    IDirectInputDevice8* pad = Create(Enumerate().at(0).guidInstance);
    DIJOYSTATE state{};
    EXPECT_EQ(pad->GetDeviceState(sizeof state, &state), DIERR_INVALIDPARAM);
    EXPECT_EQ(pad->Acquire(), DIERR_INVALIDPARAM);
    ASSERT_EQ(pad->SetDataFormat(&c_dfDIJoystick), DI_OK);
    EXPECT_EQ(pad->GetDeviceState(sizeof state, &state), DIERR_NOTACQUIRED);
    EXPECT_EQ(pad->Poll(), DIERR_NOTACQUIRED);
    ASSERT_EQ(pad->Acquire(), DI_OK);
    // Acquiring again succeeds but is not counted: the single Unacquire below is enough to give
    // the device up.
    EXPECT_EQ(pad->Acquire(), DI_OK);
    EXPECT_EQ(pad->Poll(), DI_OK);
    // The size must match the format's data size exactly; even a buffer four bytes shorter is
    // refused rather than filled in part.
    EXPECT_EQ(pad->GetDeviceState(sizeof state - 4, &state), DIERR_INVALIDPARAM);
    EXPECT_EQ(pad->GetDeviceState(sizeof state, nullptr), DIERR_INVALIDPARAM);
    // Format, cooperative level and range are all locked while the device is acquired, and the
    // error is the same for each.
    EXPECT_EQ(pad->SetDataFormat(&c_dfDIJoystick), DIERR_ACQUIRED);
    EXPECT_EQ(pad->SetCooperativeLevel(&window, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DIERR_ACQUIRED);
    const DIPROPRANGE range = Range(DIJOFS_X, -1, 1);
    EXPECT_EQ(pad->SetProperty(DIPROP_RANGE, &range.diph), DIERR_ACQUIRED);
    EXPECT_EQ(pad->Unacquire(), DI_OK);
    EXPECT_EQ(pad->GetDeviceState(sizeof state, &state), DIERR_NOTACQUIRED);
}

TEST_F(ScriptedDevicesTest, CooperativeLevelsTakeOneOfEachPair)
{
    // A valid level has exactly one of exclusive and nonexclusive, exactly one of foreground and
    // background, and no other bit. The row with 0x10 has a correct pair of each and fails on the
    // extra bit alone.
    const struct {
        DWORD Flags;
        HRESULT Result;
    } cases[] = {
        {0, DIERR_INVALIDPARAM},
        {DISCL_EXCLUSIVE, DIERR_INVALIDPARAM},
        {DISCL_FOREGROUND, DIERR_INVALIDPARAM},
        {DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, DIERR_INVALIDPARAM},
        {DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | DISCL_BACKGROUND, DIERR_INVALIDPARAM},
        {DISCL_NONEXCLUSIVE | DISCL_FOREGROUND | 0x10, DIERR_INVALIDPARAM},
        {DISCL_EXCLUSIVE | DISCL_FOREGROUND, DI_OK},
        {DISCL_NONEXCLUSIVE | DISCL_FOREGROUND, DI_OK},
        {DISCL_EXCLUSIVE | DISCL_BACKGROUND, DI_OK},
        {DISCL_NONEXCLUSIVE | DISCL_BACKGROUND, DI_OK},
    };
    // No data format is set here: the cooperative level does not depend on one.
    IDirectInputDevice8* keyboard = Create(GUID_SysKeyboard);
    for (const auto& c : cases) EXPECT_EQ(keyboard->SetCooperativeLevel(&window, c.Flags), c.Result) << c.Flags;
    // The flags are a valid pair, so the refusal comes from the null window, which is needed even
    // in background mode.
    EXPECT_EQ(keyboard->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND), DIERR_INVALIDPARAM);
}

TEST_F(ScriptedDevicesTest, ForegroundDevicesNeedTheActiveWindow)
{
    IDirectInputDevice8* keyboard = Create(GUID_SysKeyboard);
    ASSERT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    ASSERT_EQ(keyboard->SetCooperativeLevel(&window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND), DI_OK);
    // Without the active window a foreground device cannot be acquired at all.
    devices.WindowActive = false;
    EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);
    devices.WindowActive = true;
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    std::uint8_t keys[256];
    EXPECT_EQ(keyboard->GetDeviceState(256, keys), DI_OK);
    devices.WindowActive = false;
    // The first read after the window loses focus reports the loss and also drops the acquisition.
    // That is why the next read, with the window active again, gives DIERR_NOTACQUIRED: focus
    // coming back does not acquire the device, the caller has to.
    EXPECT_EQ(keyboard->GetDeviceState(256, keys), DIERR_INPUTLOST);
    devices.WindowActive = true;
    EXPECT_EQ(keyboard->GetDeviceState(256, keys), DIERR_NOTACQUIRED);
}

TEST_F(ScriptedDevicesTest, AxisRangesScaleThePosition)
{
    // Raw positions run from -32768 to 32767 and are mapped linearly onto Min to Max. Raw 0 lies
    // 32768 steps above the bottom out of 65535, so in 0 .. 100 it gives 32768 * 100 / 65535 =
    // 50.0008, read as 50. Both ends must map exactly, and -32768 .. 32767 leaves values as they
    // are.
    const struct {
        LONG Min, Max;
        std::int32_t Raw;
        LONG Read;
    } cases[] = {
        {0, 65535, -32768, 0},       {0, 65535, 0, 32768},           {0, 65535, 32767, 65535},
        {-32768, 32767, -32768, -32768}, {-32768, 32767, 12345, 12345}, {-32768, 32767, 32767, 32767},
        {0, 100, 0, 50},             {-1000, 1000, 32767, 1000},
    };
    auto& pad = devices.AddController("Plain Pad", false);
    IDirectInputDevice8* device = OpenPad();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Min) + ".." + std::to_string(c.Max) + " raw " + std::to_string(c.Raw));
        // A range cannot be set while the device is acquired from the previous row. On the first
        // row there is nothing to give up, so the result is not checked.
        device->Unacquire();
        const DIPROPRANGE range = Range(DIJOFS_Y, c.Min, c.Max);
        ASSERT_EQ(device->SetProperty(DIPROP_RANGE, &range.diph), DI_OK);
        ASSERT_EQ(device->Acquire(), DI_OK);
        // Written after Acquire: the device looks at the script at each read, not when it is
        // acquired.
        pad.Axes[1] = c.Raw;
        EXPECT_EQ(Read(device).lY, c.Read);
        EXPECT_EQ(Read(device).lX, 32768);  // other axes keep the default range
    }
}

TEST_F(ScriptedDevicesTest, RangePropertyIsChecked)
{
    devices.AddController("Two Axes", false).AxisCount = 2;
    // The joystick format is accepted with only two axes, as the table above also shows, so the Z
    // offset is in the format but has no axis behind it.
    IDirectInputDevice8* device = OpenPad();
    device->Unacquire();
    const auto set = [&](DIPROPRANGE range) { return device->SetProperty(DIPROP_RANGE, &range.diph); };
    EXPECT_EQ(set(Range(DIJOFS_X, -10, 10)), DI_OK);
    EXPECT_EQ(set(Range(DIJOFS_Z, -10, 10)), DIERR_OBJECTNOTFOUND);  // the controller lacks it
    // Only axes have a range; a button's offset finds no object to set it on.
    EXPECT_EQ(set(Range(DIJOFS_BUTTON(0), -10, 10)), DIERR_OBJECTNOTFOUND);
    // The minimum must be below the maximum, so an empty range is refused.
    EXPECT_EQ(set(Range(DIJOFS_X, 10, 10)), DIERR_INVALIDPARAM);
    DIPROPRANGE badSize = Range(DIJOFS_X, -10, 10);
    // Both sizes in the header are checked on their own: 24 bytes for the whole property, 16 for
    // the header.
    badSize.diph.dwSize = 20;
    EXPECT_EQ(set(badSize), DIERR_INVALIDPARAM);
    DIPROPRANGE badHeader = Range(DIJOFS_X, -10, 10);
    badHeader.diph.dwHeaderSize = 12;
    EXPECT_EQ(set(badHeader), DIERR_INVALIDPARAM);
    const DIPROPRANGE range = Range(DIJOFS_X, -10, 10);
    // The range itself is valid here; the GUID does not name a property.
    EXPECT_EQ(device->SetProperty(GUID_XAxis, &range.diph), DIERR_UNSUPPORTED);
    EXPECT_EQ(device->SetProperty(DIPROP_RANGE, nullptr), DIERR_INVALIDPARAM);
}

TEST_F(ScriptedDevicesTest, ObjectsAControllerLacksReadZeroAndItsHatsCentred)
{
    auto& pad = devices.AddController("Small Pad", false);
    // The counts decide what the controller has. The arrays below hold values beyond those counts
    // on purpose, to show that they do not reach the state.
    pad.AxisCount = 1;
    pad.ButtonCount = 4;
    pad.HatCount = 1;
    pad.Axes = {0, -32768};
    // Bits 1, 4 and 5 are set. With four buttons only bit 1 counts, so byte 1 reads 0x80 and bytes
    // 4 and 5 stay 0.
    pad.Buttons = 0b110010;
    pad.Hats = {13500, 9000, 9000, 9000};
    IDirectInputDevice8* device = OpenPad();
    ASSERT_EQ(device->Acquire(), DI_OK);
    const DIJOYSTATE state = Read(device);
    EXPECT_EQ(state.lX, 32768);  // the middle of the default range
    EXPECT_EQ(state.lY, 0);
    EXPECT_EQ(state.rgdwPOV[0], 13500u);
    // A hat the controller lacks reads centred and not 0, since 0 is a real direction, straight
    // up.
    for (int hat = 1; hat < 4; ++hat) EXPECT_EQ(state.rgdwPOV[hat], POV_CENTERED);
    const std::uint8_t buttons[6] = {0, 0x80, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(state.rgbButtons, buttons, sizeof buttons), 0);
}

TEST_F(ScriptedDevicesTest, KeyboardAndMouseStates)
{
    IDirectInputDevice8* keyboard = Create(GUID_SysKeyboard);
    ASSERT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    devices.SetKey(DIK_Z, true);
    devices.SetKey(DIK_DOWN, true);
    std::uint8_t keys[256];
    ASSERT_EQ(keyboard->GetDeviceState(256, keys), DI_OK);
    // One byte per key code, 0x80 when down. All 256 are checked, so a key landing on a wrong code
    // fails as well.
    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(keys[code], code == DIK_Z || code == DIK_DOWN ? 0x80 : 0) << code;

    // A mouse format with all its objects: three axes, then the buttons.
    DIOBJECTDATAFORMAT objects[11] = {
        {&GUID_XAxis, 0, DIDFT_AXIS | DIDFT_ANYINSTANCE, 0},
        {&GUID_YAxis, 4, DIDFT_AXIS | DIDFT_ANYINSTANCE, 0},
        {&GUID_ZAxis, 8, DIDFT_AXIS | DIDFT_ANYINSTANCE, 0},
    };
    // The eight buttons take one byte each at offsets 12 to 19. With three axes of four bytes that
    // makes the 11 entries and 20 bytes given in the format, the size of DIMOUSESTATE2.
    for (DWORD button = 0; button < 8; ++button) objects[3 + button] = {nullptr, 12 + button, DIDFT_BUTTON | DIDFT_ANYINSTANCE, 0};
    const DIDATAFORMAT format{sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, 20, 11, objects};
    IDirectInputDevice8* mouse = Create(GUID_SysMouse);
    ASSERT_EQ(mouse->SetDataFormat(&format), DI_OK);
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    devices.MouseX = 3;
    devices.MouseY = -4;
    devices.MouseZ = 120;
    devices.MouseButtons = 0b100;
    DIMOUSESTATE2 state{};
    ASSERT_EQ(mouse->GetDeviceState(sizeof state, &state), DI_OK);
    EXPECT_EQ(state.lX, 3);
    EXPECT_EQ(state.lY, -4);
    EXPECT_EQ(state.lZ, 120);
    EXPECT_EQ(state.rgbButtons[2], 0x80);
    EXPECT_EQ(state.rgbButtons[0], 0);
    // Motion is counted from the last read.
    ASSERT_EQ(mouse->GetDeviceState(sizeof state, &state), DI_OK);
    EXPECT_EQ(state.lX, 0);
    EXPECT_EQ(state.lY, 0);
}

// Unplugging behaves like losing focus: the first read reports DIERR_INPUTLOST and drops the
// acquisition. Plugging in again is not enough to read, but the same device object can be acquired
// once more, with no need to create it or set its format again.
TEST_F(ScriptedDevicesTest, AnUnpluggedControllerIsLostUntilPluggedAndAcquired)
{
    auto& pad = devices.AddController("Plain Pad", false);
    IDirectInputDevice8* device = OpenPad();
    ASSERT_EQ(device->Acquire(), DI_OK);
    pad.Attached = false;
    DIJOYSTATE state{};
    EXPECT_EQ(device->GetDeviceState(sizeof state, &state), DIERR_INPUTLOST);
    EXPECT_EQ(device->Acquire(), DIERR_UNPLUGGED);
    EXPECT_TRUE(Enumerate().empty());
    pad.Attached = true;
    EXPECT_EQ(device->GetDeviceState(sizeof state, &state), DIERR_NOTACQUIRED);
    ASSERT_EQ(device->Acquire(), DI_OK);
    EXPECT_EQ(device->GetDeviceState(sizeof state, &state), DI_OK);
}

TEST_F(ScriptedDevicesTest, EnumerationFiltersAndStops)
{
    // Two controllers share a name on purpose: they must share the product GUID, which stands for
    // the model, yet have different instance GUIDs.
    devices.AddController("Plain Pad", false);
    devices.AddController("Rumble Pad", true);
    devices.AddController("Plain Pad", false);
    const std::vector<DIDEVICEINSTANCE> all = Enumerate();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].dwSize, sizeof(DIDEVICEINSTANCE));
    EXPECT_STREQ(all[1].tszProductName, "Rumble Pad");
    EXPECT_FALSE(all[0].guidInstance == all[2].guidInstance);
    EXPECT_TRUE(all[0].guidProduct == all[2].guidProduct);
    EXPECT_FALSE(all[0].guidProduct == all[1].guidProduct);

    const std::vector<DIDEVICEINSTANCE> forceFeedback = Enumerate(DIEDFL_ATTACHEDONLY | DIEDFL_FORCEFEEDBACK);
    ASSERT_EQ(forceFeedback.size(), 1u);
    EXPECT_TRUE(forceFeedback[0].guidInstance == all[1].guidInstance);

    // With three controllers attached, one call proves that DIENUM_STOP ends the enumeration.
    // Stopping early is still a success, so the result is DI_OK.
    int calls = 0;
    const auto stop = [](const DIDEVICEINSTANCE*, void* context) -> BOOL {
        ++*static_cast<int*>(context);
        return DIENUM_STOP;
    };
    EXPECT_EQ(input->EnumDevices(DI8DEVCLASS_GAMECTRL, stop, &calls, 0), DI_OK);
    EXPECT_EQ(calls, 1);
    // A null callback, a device class other than game controllers and an unknown flag are each
    // refused.
    EXPECT_EQ(input->EnumDevices(DI8DEVCLASS_GAMECTRL, nullptr, nullptr, 0), DIERR_INVALIDPARAM);
    EXPECT_EQ(input->EnumDevices(3, stop, &calls, 0), DIERR_INVALIDPARAM);
    EXPECT_EQ(input->EnumDevices(DI8DEVCLASS_GAMECTRL, stop, &calls, 0x2), DIERR_INVALIDPARAM);
}

TEST_F(ScriptedDevicesTest, CreationFailsCleanly)
{
    // Starts as a pointer that is not null, so the check below proves that a failed call clears
    // it. It must never be used as a device.
    IDirectInputDevice8* device = reinterpret_cast<IDirectInputDevice8*>(&window);
    EXPECT_EQ(input->CreateDevice(GUID_XAxis, &device), DIERR_DEVICENOTREG);
    EXPECT_EQ(device, nullptr);
    auto& pad = devices.AddController("Plain Pad", false);
    // The GUID is taken while the controller is attached, since enumeration lists it only then.
    // Creation then fails because it is unplugged, not because the GUID is unknown.
    const GUID instance = Enumerate().at(0).guidInstance;
    pad.Attached = false;
    EXPECT_EQ(input->CreateDevice(instance, &device), DIERR_DEVICENOTREG);
    EXPECT_EQ(input->CreateDevice(GUID_SysKeyboard, nullptr), DIERR_INVALIDPARAM);

    // The same trick as with the device: a wrong version must clear the pointer.
    IDirectInput8* other = reinterpret_cast<IDirectInput8*>(&window);
    EXPECT_EQ(devices.DirectInput8Create(0x0700, IID_IDirectInput8A, &other), DIERR_INVALIDPARAM);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(devices.DirectInput8Create(DIRECTINPUT_VERSION, GUID_SysMouse, &other), DIERR_INVALIDPARAM);
    // Only the fixture's input object is left: none of the failed calls left an object behind.
    EXPECT_EQ(devices.LiveObjects(), 1);
}

// A failure is matched by the name that the call has in the log. With the argument in the name it
// hits only that call, so flags 10 pass while flags 6 fail. With a count of 2 it wears off after
// two calls; with no count it lasts until ClearFailures.
TEST_F(ScriptedDevicesTest, FailuresAreInjectedByCallName)
{
    IDirectInputDevice8* keyboard = Create(GUID_SysKeyboard);
    devices.Fail("keyboard.SetCooperativeLevel(6)", DIERR_GENERIC, 2);
    devices.Fail("keyboard.SetDataFormat", DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard->SetCooperativeLevel(&window, 10), DI_OK);
    EXPECT_EQ(keyboard->SetCooperativeLevel(&window, 6), DIERR_GENERIC);
    EXPECT_EQ(keyboard->SetCooperativeLevel(&window, 6), DIERR_GENERIC);
    EXPECT_EQ(keyboard->SetCooperativeLevel(&window, 6), DI_OK);
    for (int call = 0; call < 3; ++call) EXPECT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DIERR_INVALIDPARAM);
    devices.ClearFailures();
    EXPECT_EQ(keyboard->SetDataFormat(&c_dfDIKeyboard), DI_OK);

    devices.Fail("DirectInput8Create", DIERR_GENERIC);
    IDirectInput8* other = nullptr;
    EXPECT_EQ(devices.DirectInput8Create(DIRECTINPUT_VERSION, IID_IDirectInput8A, &other), DIERR_GENERIC);
    EXPECT_EQ(other, nullptr);

    // Failed calls are logged like successful ones, in order. The first entry comes from SetUp,
    // and the fourth SetDataFormat is the one that worked.
    EXPECT_EQ(devices.Calls,
              (std::vector<std::string>{"DirectInput8Create", "dinput.CreateDevice(keyboard)",
                                        "keyboard.SetCooperativeLevel(10)", "keyboard.SetCooperativeLevel(6)",
                                        "keyboard.SetCooperativeLevel(6)", "keyboard.SetCooperativeLevel(6)",
                                        "keyboard.SetDataFormat", "keyboard.SetDataFormat", "keyboard.SetDataFormat",
                                        "keyboard.SetDataFormat", "DirectInput8Create"}));
}

// The name field holds 259 bytes and a terminating zero. After 256 letters the three bytes of the
// character just fit, 259 in all. After 257 or 258 they would be split, so the character is
// dropped whole and 257 or 258 bytes remain.
TEST(FillInstance, CutsALongNameAtAWholeCharacter)
{
    const std::string hiragana = "\xE3\x81\x82";  // three bytes
    const struct {
        std::string Name;
        std::size_t Kept;
    } cases[] = {
        {"Pad", 3},
        {std::string(259, 'a'), 259},
        {std::string(300, 'a'), 259},
        {std::string(256, 'a') + hiragana, 259},
        {std::string(257, 'a') + hiragana, 257},
        {std::string(258, 'a') + hiragana, 258},
    };
    for (const auto& c : cases) {
        DIDEVICEINSTANCE instance;
        // Filled with 0xCC so that no zero is there by chance: strlen finds the end only if
        // FillInstance writes it.
        std::memset(&instance, 0xCC, sizeof instance);
        FillInstance(instance, GUID_SysMouse, GUID_SysKeyboard, c.Name);
        EXPECT_EQ(std::strlen(instance.tszProductName), c.Kept) << c.Name.size();
        EXPECT_EQ(std::string(instance.tszProductName), c.Name.substr(0, c.Kept));
        EXPECT_STREQ(instance.tszInstanceName, instance.tszProductName);
        EXPECT_TRUE(instance.guidInstance == GUID_SysMouse);
    }
}

}  // namespace
