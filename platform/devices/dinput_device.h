#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dinput.h"

// What both backends share: a device that knows its objects and the rules of formats, levels,
// ranges and acquisition, and asks its backend only for the current values.
namespace dinput {

// One object of a device.
struct DeviceObject {
    const GUID* Type;  // GUID_XAxis .. GUID_Slider, GUID_Button, GUID_Key or GUID_POV
    DWORD Kind;        // DIDFT_ABSAXIS, DIDFT_RELAXIS, DIDFT_PSHBUTTON or DIDFT_POV
    DWORD Instance;    // its number among the device's objects of its kind (a key: its scan code)
};
using DeviceShape = std::vector<DeviceObject>;

// 256 keys, instance = scan code.
DeviceShape KeyboardShape();
// X, Y and wheel motion, then eight buttons.
DeviceShape MouseShape();
// The first `axes` of X, Y, Z, RX, RY, RZ, slider 0, slider 1, then the buttons and the hats.
DeviceShape ControllerShape(int axes, int buttons, int hats);

// The current value of every object, in the shape's order: an absolute axis from -32768 to
// 32767, a relative axis as motion since the last read, a button as 0x80 (down) or 0, a hat in
// hundredths of degrees or POV_CENTERED.
using DeviceValues = std::vector<std::int32_t>;

// Fills an enumeration record; a name that does not fit is cut at a whole UTF-8 character.
void FillInstance(DIDEVICEINSTANCE& instance, const GUID& guidInstance, const GUID& guidProduct, std::string_view name);

class Device : public IDirectInputDevice8 {
public:
    DWORD Release() override;
    HRESULT SetDataFormat(const DIDATAFORMAT* format) override;
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
    HRESULT SetProperty(REFGUID property, const DIPROPHEADER* header) override;
    HRESULT Acquire() override;
    HRESULT Unacquire() override;
    HRESULT Poll() override;
    HRESULT GetDeviceState(DWORD size, void* data) override;

protected:
    explicit Device(DeviceShape shape);

    // Fills one value per object; false when the device is gone.
    virtual bool Read(DeviceValues& values) = 0;
    // Called by Acquire: finds the device again if it was unplugged; DI_OK or DIERR_UNPLUGGED.
    virtual HRESULT Reattach() { return DI_OK; }
    // Whether the window is the active one, for foreground devices.
    virtual bool WindowActive(HWND window) = 0;
    // Called by Poll.
    virtual void Refresh() {}

private:
    // Where one format entry goes, and which object fills it (-1: none, an optional entry).
    struct Placement {
        int Object;
        DWORD Offset;
        DWORD Type;
    };
    struct Range {
        LONG Min = 0;
        LONG Max = 65535;
    };

    bool Foreground() const { return (level_ & DISCL_FOREGROUND) != 0; }
    void Fill(const DeviceValues& values, std::uint8_t* data) const;

    DeviceShape shape_;
    std::vector<Range> ranges_;  // per object; only absolute axes use theirs
    bool formatSet_ = false;
    std::vector<Placement> placements_;
    DWORD dataSize_ = 0;
    HWND window_ = nullptr;
    DWORD level_ = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
    bool acquired_ = false;
    DeviceValues values_;
};

// A game controller as a backend lists it for enumeration.
struct PadEntry {
    GUID Instance;
    GUID Product;
    std::string Name;
};

// What the backends' input objects share: the checks of the arguments, the system keyboard and
// mouse by their GUIDs, controllers by their instance GUIDs, and the enumeration with its flags.
// The backend lists its controllers and makes the devices.
class DeviceList : public IDirectInput8 {
public:
    DWORD Release() override;
    HRESULT CreateDevice(REFGUID instance, IDirectInputDevice8** device) override;
    HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACK callback, void* context, DWORD flags) override;

protected:
    virtual Device* CreateKeyboard() = 0;
    virtual Device* CreateMouse() = 0;
    // Every attached controller, in the backend's order.
    virtual std::vector<PadEntry> Pads() = 0;
    // Of the controller at that place in the list Pads() last returned.
    virtual bool PadForceFeedback(std::size_t pad) = 0;
    // Opens the controller at that place in the list Pads() last returned; nullptr when it cannot.
    virtual Device* OpenPad(std::size_t pad) = 0;
};

// DirectInput8Create's checks of its arguments; make builds the input object once they pass.
HRESULT CreateDeviceList(DWORD version, REFGUID iid, IDirectInput8** input, const std::function<IDirectInput8*()>& make);

}  // namespace dinput
