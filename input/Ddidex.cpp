/*
 * Opens the keyboard, mouse and game controllers through DirectInput and reads one at a time into
 * a common joystick state. Initialize releases old devices, resets the key maps and opens
 * everything. ReadDevice then refills State, which GetAxes and ButtonDown interpret, so their
 * answers describe the device read last. CheckResult reports set-up failures by logging, throwing
 * or halting, as program-wide switches say; if nothing stops the program, opening goes on with
 * what is there. A failed read is only returned as false, after an attempt to acquire the device
 * again.
 */
#include "input/Ddidex.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/fatal_error.h"
#include "platform/file_error.h"
#include "platform/native_file.h"
#include "platform/append_file.h"

using namespace dinput;

namespace Ddidex {

// Does not return; std::exit unwinds no stack, so the callers' local objects are not destroyed.
void HaltProgram(const std::string& report)
{
    platform::ShowFatalError(report);
    std::exit(EXIT_FAILURE);
}

}  // namespace Ddidex

namespace {

// The mouse as the component reads it: motion along three axes and eight buttons, but only the
// first axis is asked for.
constexpr DIOBJECTDATAFORMAT MouseObjects[9] = {
    {nullptr, 0, DIDFT_RELAXIS | DIDFT_ANYINSTANCE, 0},
    {&GUID_Button, 12, DIDFT_BUTTON | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0},
    {&GUID_Button, 13, DIDFT_BUTTON | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0},
    {&GUID_Button, 14, DIDFT_BUTTON | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0},
    {&GUID_Button, 15, DIDFT_BUTTON | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0},
    {&GUID_Button, 16, DIDFT_BUTTON | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0},
    {&GUID_Button, 17, DIDFT_BUTTON | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0},
    {&GUID_Button, 18, DIDFT_BUTTON | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0},
    {&GUID_Button, 19, DIDFT_BUTTON | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0},
};
// The data size must match the DIMOUSESTATE2 that ReadMouse passes, and the count must match the
// length of MouseObjects.
constexpr DIDATAFORMAT MouseFormat{
    sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, sizeof(DIMOUSESTATE2), 9, MouseObjects};

// The axes that get the full range, by data offset: X, Y, Z, RX, RY, RZ, slider 0, slider 1.
constexpr DWORD RangedAxes[8] = {DIJOFS_X, DIJOFS_Y, DIJOFS_Z, DIJOFS_RX, DIJOFS_RY, DIJOFS_RZ,
                                 DIJOFS_SLIDER(0), DIJOFS_SLIDER(1)};

// Mapping slots of the directions.
enum : int { SlotUp = 32, SlotDown, SlotLeft, SlotRight, SlotUpLeft, SlotUpRight, SlotDownLeft, SlotDownRight };

std::int32_t Sign(std::int32_t value) { return (value > 0) - (value < 0); }

// Takes the pointer by reference so that it ends up null, which makes a second call on the same
// slot do nothing.
void Drop(IDirectInputDevice8*& device)
{
    if (device == nullptr) return;
    device->Unacquire();
    device->Release();
    device = nullptr;
}

}  // namespace

TDDIDEX::TDDIDEX(std::string name, DirectInput& directInput, HWND ownerWindow, platform::System& system)
    : platform::Component(std::move(name)), directInput_(directInput), ownerWindow_(ownerWindow), system_(system)
{
    SetDebugOption({dioHaltOnError});
}

TDDIDEX::~TDDIDEX() { ReleaseAll(); }

void TDDIDEX::SetDebugOption(TDDIDDebugOption option)
{
    // The switches are shared by the whole program, so the component that set its option last
    // decides for every other one.
    debugOption_ = option;
    Ddidex::HaltOnErrorOn = option.Contains(dioHaltOnError);
    Ddidex::DebugMessageOn = option.Contains(dioDebugMessage);
    Ddidex::ExceptOnErrorOn = option.Contains(dioExceptOnError);
}

void TDDIDEX::CheckResult(HRESULT code, const std::string& text)
{
    if (code == 0) return;
    char suffix[32];
    // The cast to 32 unsigned bits prints a negative result as its usual hex code: -2147024809
    // becomes 80070057.
    std::snprintf(suffix, sizeof suffix, "(Error Code(%X))", static_cast<unsigned>(static_cast<std::uint32_t>(code)));
    const std::string report = text + suffix;
    DebugOut(report);
    // Reached only if DebugOut did not throw, so with both options set the exception wins over the
    // halt.
    if (Ddidex::HaltOnErrorOn) Ddidex::Halt(report);
}

void TDDIDEX::DebugOut(const std::string& text)
{
    if (Ddidex::DebugMessageOn) {
        const std::string path = platform::native::PathBelow(system_.ProgramFolder(), {"ddid.debug"});
        char number[16];
        // The number is the one this line will have once counted: with DebugCount 0 the line
        // starts debug#00001.
        std::snprintf(number, sizeof number, "%.5d", Ddidex::DebugCount + 1);
        const std::string line = std::string("debug#") + number + " ... " + system_.ToSystemText(text) + "\r\n";
        // The first line of a run starts the file afresh; a line is counted once its file is open.
        try {
            platform::AppendToFile(path, line, Ddidex::DebugCount == 0);
            ++Ddidex::DebugCount;
        } catch (const platform::FileError& fault) {
            // A failed open leaves the count alone, so the next line tries again to start the file
            // afresh. A failed write is counted below, so later lines append.
            if (fault.Problem() == platform::FileProblem::Open)
                throw platform::Error("ddid.debug を開けません: " + path);
            ++Ddidex::DebugCount;
            throw platform::Error("ddid.debug に書き込めません: " + path);
        }
    }
    // Independent of the log: the exception is raised even when no debug line is written.
    if (Ddidex::ExceptOnErrorOn) throw EDDID(text);
}

void TDDIDEX::Loaded()
{
    // Another component may have changed the shared switches since the constructor ran, so they
    // are set again before Initialize can report anything.
    SetDebugOption(debugOption_);
    if (AutoInitialize) Initialize();
}

// Every slot, not only the counted ones: a failure that left a controller half opened still
// releases it.
void TDDIDEX::ReleaseAll()
{
    // Devices go before the input object that created them.
    Drop(KeyboardDevice);
    Drop(MouseDevice);
    for (IDirectInputDevice8*& device : JoyDevices) Drop(device);
    if (DInput != nullptr) {
        DInput->Release();
        DInput = nullptr;
    }
}

void TDDIDEX::SetDefaultKeyMaps()
{
    // Slots not assigned below stay 0, meaning no key.
    KeyMap1.fill(0);
    KeyMap2.fill(0);
    KeyMap1[0] = DIK_Z;
    KeyMap1[1] = DIK_X;
    KeyMap1[2] = DIK_C;
    KeyMap1[3] = DIK_A;
    KeyMap1[4] = DIK_S;
    KeyMap1[5] = DIK_D;
    for (int digit = 0; digit < 10; ++digit) KeyMap1[6 + digit] = DIK_1 + digit;  // 1 .. 9, then 0
    KeyMap2[0] = DIK_SPACE;
    KeyMap2[1] = DIK_ESCAPE;
    KeyMap1[SlotUp] = DIK_UP;
    KeyMap1[SlotDown] = DIK_DOWN;
    KeyMap1[SlotLeft] = DIK_LEFT;
    KeyMap1[SlotRight] = DIK_RIGHT;
    KeyMap2[SlotUp] = DIK_NUMPAD8;
    KeyMap2[SlotDown] = DIK_NUMPAD2;
    KeyMap2[SlotLeft] = DIK_NUMPAD4;
    KeyMap2[SlotRight] = DIK_NUMPAD6;
    KeyMap2[SlotUpLeft] = DIK_NUMPAD7;
    KeyMap2[SlotUpRight] = DIK_NUMPAD9;
    KeyMap2[SlotDownLeft] = DIK_NUMPAD1;
    KeyMap2[SlotDownRight] = DIK_NUMPAD3;
}

// A step whose object is missing (after a reported failure that did not stop the program) is
// skipped, and the device stays absent.
void TDDIDEX::Initialize()
{
    // Runs first because the open calls below write straight into the device pointers; an old
    // device still held there would be lost without a release.
    ReleaseAll();
    // This overwrites both tables, so a custom key map has to be set after Initialize, not before
    // it.
    SetDefaultKeyMaps();
    CheckResult(directInput_.DirectInput8Create(DIRECTINPUT_VERSION, IID_IDirectInput8A, &DInput),
                        "DirectInputの作成に失敗しました");
    const DWORD level = DISCL_NONEXCLUSIVE | (BackGround ? DISCL_BACKGROUND : DISCL_FOREGROUND);
    if (DInput != nullptr) {
        OpenSystemDevice(GUID_SysKeyboard, c_dfDIKeyboard, "キーボード", level, KeyboardDevice);
        OpenSystemDevice(GUID_SysMouse, MouseFormat, "マウス", level, MouseDevice);
    }
    // OpenJoystick compares each controller with these records and numbers it by JoyCount, so they
    // must be empty before the first pass.
    FFMarks.fill(false);
    JoyNames.clear();
    JoyCount = 0;
    // Force-feedback controllers are opened first and so take the lowest device numbers; the
    // second pass adds the others.
    Enumerate(true, DIEDFL_ATTACHEDONLY | DIEDFL_FORCEFEEDBACK);
    Enumerate(false, DIEDFL_ATTACHEDONLY);
    if (KeyboardDevice != nullptr) KeyboardDevice->Acquire();
    if (MouseDevice != nullptr) MouseDevice->Acquire();
}

// The reports name the device in the user's words.
void TDDIDEX::OpenSystemDevice(REFGUID guid, const DIDATAFORMAT& format, const std::string& what, DWORD level,
                               IDirectInputDevice8*& device)
{
    CheckResult(DInput->CreateDevice(guid, &device), "DirectInputDevice(" + what + ")の作成に失敗しました");
    // CheckResult can return after a failure, so the pointer is tested before it is used.
    if (device == nullptr) return;
    CheckResult(device->SetDataFormat(&format),
                        "DirectInputDeviceのデータフォーマット(" + what + ")の指定に失敗しました");
    CheckResult(device->SetCooperativeLevel(ownerWindow_, level),
                        "DirectInputDeviceの協調レベルの設定に失敗しました");
}

void TDDIDEX::Enumerate(bool forceFeedbackPass, DWORD flags)
{
    // Must be set before EnumDevices, whose callback runs during the call and reads it in
    // OpenJoystick.
    FFPass = forceFeedbackPass;
    if (DInput != nullptr) DInput->EnumDevices(DI8DEVCLASS_GAMECTRL, EnumJoysticks, this, flags);
}

BOOL TDDIDEX::EnumJoysticks(const DIDEVICEINSTANCE* instance, void* context)
{
    // The context is the this pointer that Enumerate handed to EnumDevices.
    static_cast<TDDIDEX*>(context)->OpenJoystick(*instance);
    return DIENUM_CONTINUE;
}

void TDDIDEX::OpenJoystick(const DIDEVICEINSTANCE& instance)
{
    // The name is read only up to the end of its array, terminated or not.
    const std::string name(instance.tszProductName, strnlen(instance.tszProductName, MAX_PATH));
    // A force-feedback controller opened in the first pass comes again in the second.
    if (!FFPass)
        for (int slot = 0; slot < JoyCount; ++slot)
            if (FFMarks[slot + 2] && JoyNames[slot] == name) return;
    // The slots are full: a seventeenth controller is not opened.
    if (JoyCount >= static_cast<int>(JoyDevices.size())) return;

    IDirectInputDevice8*& device = JoyDevices[JoyCount];
    // A controller that cannot be created is passed over without a report, and since JoyCount has
    // not moved, the next one gets this slot.
    if (DInput->CreateDevice(instance.guidInstance, &device) != DI_OK || device == nullptr) return;
    CheckResult(device->SetDataFormat(&c_dfDIJoystick),
                        "DirectInputDeviceのデータフォーマット(ジョイスティック)の指定に失敗しました");
    const DWORD place = BackGround ? DISCL_BACKGROUND : DISCL_FOREGROUND;
    // Exclusive access is tried first because DirectInput needs it for force feedback. A refusal
    // is not an error by itself; only a failure of the shared level is reported.
    if (device->SetCooperativeLevel(ownerWindow_, DISCL_EXCLUSIVE | place) != DI_OK)
        CheckResult(device->SetCooperativeLevel(ownerWindow_, DISCL_NONEXCLUSIVE | place),
                            "DirectInputDeviceの協調レベルの設定に失敗しました");
    for (DWORD offset : RangedAxes) {
        // ApplyDeadZone counts on this range. It is set after the data format, since axes are
        // addressed by offset, and before Acquire, since the range cannot be changed on an
        // acquired device. The result is ignored, so an axis the controller lacks does no harm.
        DIPROPRANGE range{{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), offset, DIPH_BYOFFSET}, -32768, 32767};
        device->SetProperty(DIPROP_RANGE, &range.diph);
    }
    JoyNames.push_back(name);
    device->Acquire();
    // Marks go by device number, which is the slot plus 2, so this line must come before JoyCount
    // moves on.
    FFMarks[JoyCount + 2] = FFPass;
    ++JoyCount;
}

bool TDDIDEX::ReadDevice(int deviceNo)
{
    // Cleared up front, so a failed read leaves no values from the device read before.
    State = {};
    switch (deviceNo) {
    case 0: return ReadKeyboard();
    case 1: return ReadMouse();
    default: return ReadJoystick(deviceNo);
    }
}

// Scan codes outside the state read as no key.
std::uint8_t TDDIDEX::SlotKeys(int slot) const
{
    const auto key = [this](std::int32_t code) -> std::uint8_t {
        return code >= 0 && code < static_cast<std::int32_t>(KeyState.size()) ? KeyState[code] : 0;
    };
    // Joining the bytes with OR keeps the high bit, the pressed mark, if either key is down.
    return key(KeyMap1[slot]) | key(KeyMap2[slot]);
}

bool TDDIDEX::ReadKeyboard()
{
    if (KeyboardDevice == nullptr) return false;
    if (KeyboardDevice->GetDeviceState(KeyState.size(), KeyState.data()) != DI_OK) {
        // The keyboard may have been lost, for example with the focus, so it is acquired and read
        // once more in the same call. The mouse and controllers wait for the next call instead.
        KeyboardDevice->Acquire();
        if (KeyboardDevice->GetDeviceState(KeyState.size(), KeyState.data()) != DI_OK) return false;
    }
    for (int button = 0; button < 32; ++button) State.rgbButtons[button] = SlotKeys(button);
    const auto down = [this](int slot) { return SlotKeys(slot) >= 128; };
    LONG y = 0;
    // Each direction counts once however many of its keys are down, and opposite ones cancel: up
    // with down gives 0, up with up-left gives -32767.
    if (down(SlotUp) || down(SlotUpLeft) || down(SlotUpRight)) y -= 32767;
    if (down(SlotDown) || down(SlotDownLeft) || down(SlotDownRight)) y += 32767;
    LONG x = 0;
    if (down(SlotLeft) || down(SlotUpLeft) || down(SlotDownLeft)) x -= 32767;
    if (down(SlotRight) || down(SlotUpRight) || down(SlotDownRight)) x += 32767;
    State.lX = x;
    State.lY = y;
    return true;
}

bool TDDIDEX::ReadMouse()
{
    if (MouseDevice == nullptr) return false;
    DIMOUSESTATE2 mouse{};
    if (MouseDevice->GetDeviceState(sizeof mouse, &mouse) != DI_OK) {
        MouseDevice->Acquire();
        return false;
    }
    State.lX = mouse.lX;
    State.lY = mouse.lY;
    State.lZ = mouse.lZ;
    // The mouse has eight button bytes; the other 24 in State stay 0 from the reset in ReadDevice.
    std::memcpy(State.rgbButtons, mouse.rgbButtons, sizeof mouse.rgbButtons);
    return true;
}

bool TDDIDEX::ReadJoystick(int deviceNo)
{
    if (deviceNo < 2 || deviceNo > 17) return false;
    // Device 2 is slot 0 and device 17 is slot 15.
    IDirectInputDevice8* device = JoyDevices[deviceNo - 2];
    if (device == nullptr) return false;
    // Some controllers update their state only when polled. The result can be ignored because
    // GetDeviceState reports a lost device.
    device->Poll();
    DIJOYSTATE joystick{};
    if (device->GetDeviceState(sizeof joystick, &joystick) != DI_OK) {
        device->Acquire();
        return false;
    }
    for (LONG* axis : {&joystick.lX, &joystick.lY, &joystick.lZ, &joystick.lRx, &joystick.lRy, &joystick.lRz,
                       &joystick.rglSlider[0], &joystick.rglSlider[1]})
        *axis = ApplyDeadZone(*axis);
    // Copied only after a successful read and the dead zone, so State never holds raw axis values
    // from a controller.
    State = joystick;
    return true;
}

// Values inside the dead zone read 0; the rest are stretched back over the whole half range.
std::int32_t TDDIDEX::ApplyDeadZone(std::int32_t value) const
{
    // 64 bits keep the products below from overflowing for any DeadZone.
    const std::int64_t zone = DeadZone;
    if (zone == 0) return value;
    const std::int64_t low = -zone * 32768 / 100;
    const std::int64_t high = zone * 32767 / 100;
    if (low <= value && value <= high) return 0;
    // Stops a division by zero at 100 percent, where a value outside the normal range could still
    // get this far.
    if (zone >= 100) return 0;
    const std::int64_t edge = value < 0 ? low : high;
    // Measuring from the zone's edge avoids a jump there. With a zone of 30, high is 9830: 9831
    // gives 1, 20000 gives 14528 and 32767 gives 32767 again.
    return static_cast<std::int32_t>((value - edge) * 100 / (100 - zone));
}

void TDDIDEX::GetAxes(TDDIDAxes& axes) const
{
    axes.X = Sign(State.lX);
    axes.Y = Sign(State.lY);
    axes.Z = Sign(State.lZ);
    axes.RX = Sign(State.lRx);
    axes.RY = Sign(State.lRy);
    axes.RZ = Sign(State.lRz);
    axes.Slider0 = Sign(State.rglSlider[0]);
    axes.Slider1 = Sign(State.rglSlider[1]);
    // Hats are angles, not signs; a centred one, stored as 0xFFFFFFFF, comes out as -1.
    axes.POV0 = static_cast<std::int32_t>(State.rgdwPOV[0]);
    axes.POV1 = static_cast<std::int32_t>(State.rgdwPOV[1]);
    axes.POV2 = static_cast<std::int32_t>(State.rgdwPOV[2]);
    axes.POV3 = static_cast<std::int32_t>(State.rgdwPOV[3]);
}

bool TDDIDEX::ButtonDown(int index) const
{
    // The high bit of a button byte means pressed, hence 128; an index out of range counts as not
    // pressed.
    return index >= 0 && index < 32 && State.rgbButtons[index] >= 128;
}
