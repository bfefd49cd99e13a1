#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/dinput.h"
#include "platform/error.h"
#include "platform/system.h"

// What the joystick component does with a failed device-input call.
enum TDDIDDebugOptionItem : std::uint8_t { dioHaltOnError, dioDebugMessage, dioExceptOnError };

// A set over TDDIDDebugOptionItem.
class TDDIDDebugOption {
public:
    constexpr TDDIDDebugOption(std::initializer_list<TDDIDDebugOptionItem> items = {})
    {
        for (TDDIDDebugOptionItem item : items) bits_ |= Bit(item);
    }
    constexpr bool Contains(TDDIDDebugOptionItem item) const { return (bits_ & Bit(item)) != 0; }
    friend constexpr bool operator==(TDDIDDebugOption, TDDIDDebugOption) = default;

private:
    static constexpr std::uint8_t Bit(TDDIDDebugOptionItem item) { return static_cast<std::uint8_t>(1u << item); }
    std::uint8_t bits_ = 0;
};

// Raised with the reported text when dioExceptOnError is set.
class EDDID : public platform::Error {
public:
    using platform::Error::Error;
};

// The signs of the device state's axes (-1, 0, +1) and its hats as read.
struct TDDIDAxes {
    std::int32_t X;
    std::int32_t Y;
    std::int32_t Z;
    std::int32_t RX;
    std::int32_t RY;
    std::int32_t RZ;
    std::int32_t Slider0;
    std::int32_t Slider1;
    std::int32_t POV0;
    std::int32_t POV1;
    std::int32_t POV2;
    std::int32_t POV3;
};

// The unit's switches, one set for the whole program and shared by every component; set from a
// component's DebugOption. Tests reset them between cases.
namespace Ddidex {

inline bool HaltOnErrorOn = false;
inline bool DebugMessageOn = false;
inline bool ExceptOnErrorOn = false;
// Debug-log lines written so far in this run; the first line empties the file.
inline int DebugCount = 0;

// Ends the program after a failure when dioHaltOnError is set: shows the report as a fatal error
// (platform/fatal_error.h: a message box in the window program) and exits. Tests put a hook here
// that only records.
void HaltProgram(const std::string& report);
using HaltHandler = void (*)(const std::string& report);
inline HaltHandler Halt = HaltProgram;

}  // namespace Ddidex

// The joystick component: opens the input object, the system keyboard and mouse and every
// attached game controller (force-feedback ones first), and reads one device at a time into a
// joystick-state record with a dead zone on the controllers' axes. Device numbers: 0 keyboard,
// 1 mouse, 2 to 17 the controllers in the order they were opened.
// The game reads only the controllers from here: its keys come from the system's key state
// (GetKeyState, in TJoyKeyD::Update). The keyboard and the mouse are still opened and acquired,
// their failures reported like any device's, so the component behaves as a whole for a program
// that reads devices 0 and 1.
class TDDIDEX : public platform::Component {
public:
    // The owner window is the one the devices are tied to. The system is the one the component
    // reports through: "ddid.debug" goes into its program folder, its lines in its text encoding,
    // and a halt is shown as it shows fatal errors. Sets the properties to their defaults
    // (DebugOption through its setter); nothing is opened yet.
    TDDIDEX(std::string name, dinput::DirectInput& directInput, dinput::HWND ownerWindow, platform::System& system);
    // Releases everything that Initialize opened.
    ~TDDIDEX() override;

    // The owner has finished loading: applies DebugOption again, then Initialize when
    // AutoInitialize.
    void Loaded();
    // Opens the input object and every device, releasing what an earlier call opened.
    void Initialize();
    // Reads device deviceNo into State; false (State all zero) when it cannot be read.
    bool ReadDevice(int deviceNo);
    void GetAxes(TDDIDAxes& axes) const;
    // Whether State's button index (0 to 31) is down.
    bool ButtonDown(int index) const;

    TDDIDDebugOption DebugOption() const { return debugOption_; }
    // Stores the set and sets the unit's switches from it.
    void SetDebugOption(TDDIDDebugOption option);

    // Reports a device-input result that is not 0: the text with "(Error Code(%X))" appended goes
    // to DebugOut, then the program halts if HaltOnErrorOn.
    void CheckResult(dinput::HRESULT code, const std::string& text);
    // A line in the debug log when DebugMessageOn, then EDDID when ExceptOnErrorOn.
    void DebugOut(const std::string& text);

    bool AutoInitialize = true;
    dinput::IDirectInput8* DInput = nullptr;
    dinput::IDirectInputDevice8* KeyboardDevice = nullptr;
    dinput::IDirectInputDevice8* MouseDevice = nullptr;
    // The product name of each opened controller, by slot.
    std::vector<std::string> JoyNames;
    std::array<dinput::IDirectInputDevice8*, 16> JoyDevices{};
    // Per mapping slot (0 to 31 buttons; 32 to 39 up, down, left, right, up-left, up-right,
    // down-left, down-right): a keyboard scan code, 0 = no key.
    std::array<std::int32_t, 40> KeyMap1{};
    std::array<std::int32_t, 40> KeyMap2{};
    dinput::DIJOYSTATE State{};
    int JoyCount = 0;
    // By device number: the controller was opened in the force-feedback pass.
    std::array<bool, 18> FFMarks{};
    std::array<std::uint8_t, 256> KeyState{};
    bool BackGround = false;
    bool FFPass = false;
    // Of each half range, in percent.
    int DeadZone = 30;

private:
    static dinput::BOOL EnumJoysticks(const dinput::DIDEVICEINSTANCE* instance, void* context);
    void OpenJoystick(const dinput::DIDEVICEINSTANCE& instance);
    void ReleaseAll();
    void SetDefaultKeyMaps();
    // Creates the system keyboard or mouse into device and sets its data format and level.
    void OpenSystemDevice(dinput::REFGUID guid, const dinput::DIDATAFORMAT& format, const std::string& what,
                          dinput::DWORD level, dinput::IDirectInputDevice8*& device);
    // One enumeration pass over the attached controllers.
    void Enumerate(bool forceFeedbackPass, dinput::DWORD flags);
    bool ReadKeyboard();
    bool ReadMouse();
    bool ReadJoystick(int deviceNo);
    // The key state byte of a mapping slot: the two tables' keys together.
    std::uint8_t SlotKeys(int slot) const;
    std::int32_t ApplyDeadZone(std::int32_t value) const;

    dinput::DirectInput& directInput_;
    dinput::HWND ownerWindow_;
    platform::System& system_;
    TDDIDDebugOption debugOption_;
};
