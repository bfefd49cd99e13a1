#pragma once

#include <cstddef>
#include <cstdint>

// A small device-input API in the shape the joystick component was written against: a factory,
// an input object that creates and enumerates devices, and devices that take a data format, a
// cooperative level and axis ranges and then fill a caller's buffer with their state. Results
// are codes, 0 for success. Every object is freed by its Release().
namespace dinput {

using HRESULT = std::int32_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using BOOL = int;
using HWND = void*;  // the owner window, as Window::Handle() gives it

constexpr HRESULT DI_OK = 0;
// A null pointer, a wrong size, an unknown flag or a call made in the wrong order.
constexpr HRESULT DIERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057u);
// The project's own codes, all in one block:
// a failure that has no better code (failures injected by tests use it too),
constexpr HRESULT DIERR_GENERIC = static_cast<HRESULT>(0x8004D000u);
// a read or poll of a device that is not acquired,
constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8004D001u);
// a read of a device that has just lost its acquisition (unplugged, or a foreground device
// whose window went to the background); acquire it again,
constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8004D002u);
// an acquire of a controller that is not plugged in,
constexpr HRESULT DIERR_UNPLUGGED = static_cast<HRESULT>(0x8004D003u);
// an acquire in foreground mode while the window is not the active one,
constexpr HRESULT DIERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x8004D004u);
// CreateDevice with a GUID that names no attached device,
constexpr HRESULT DIERR_DEVICENOTREG = static_cast<HRESULT>(0x8004D005u);
// a property for an object that the device or its data format lacks,
constexpr HRESULT DIERR_OBJECTNOTFOUND = static_cast<HRESULT>(0x8004D006u);
// a data format, cooperative level or property changed while the device is acquired,
constexpr HRESULT DIERR_ACQUIRED = static_cast<HRESULT>(0x8004D007u);
// a property the devices do not have.
constexpr HRESULT DIERR_UNSUPPORTED = static_cast<HRESULT>(0x8004D008u);

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];

    friend bool operator==(const GUID&, const GUID&) = default;
};
using REFGUID = const GUID&;

// The input object's interface, asked for when it is created.
inline constexpr GUID IID_IDirectInput8A{0x0B07F717, 0x3A9E, 0x4409, {0xBA, 0x6D, 0x3E, 0x0B, 0x53, 0x34, 0xD0, 0x39}};
constexpr DWORD DIRECTINPUT_VERSION = 0x0800;

// The system keyboard and mouse, for CreateDevice.
inline constexpr GUID GUID_SysKeyboard{0x6F7C0F5A, 0xCDA2, 0x481E, {0xA7, 0x1D, 0x4E, 0x27, 0xAC, 0x80, 0xF5, 0x47}};
inline constexpr GUID GUID_SysMouse{0x07190D1D, 0x45D5, 0x4C59, {0xBB, 0x2E, 0x16, 0xCA, 0xD9, 0x34, 0x44, 0x1B}};

// Object types, for the entries of a data format.
inline constexpr GUID GUID_XAxis{0x0F3224C0, 0x0691, 0x4B3E, {0x86, 0xBA, 0xDE, 0x4E, 0xC7, 0x1A, 0xE0, 0x1E}};
inline constexpr GUID GUID_YAxis{0x4CD36F78, 0x4C9A, 0x4AA4, {0x98, 0x3F, 0x00, 0x7D, 0x4F, 0x6A, 0x26, 0x7F}};
inline constexpr GUID GUID_ZAxis{0x75B22EC1, 0x580B, 0x4455, {0xBE, 0x92, 0x79, 0xCA, 0x56, 0xDC, 0x08, 0xFA}};
inline constexpr GUID GUID_RxAxis{0x6FAFD4B0, 0xFEF4, 0x4AE0, {0x80, 0x1D, 0x94, 0x84, 0x5C, 0x8C, 0x77, 0x4B}};
inline constexpr GUID GUID_RyAxis{0x4FCD4F01, 0x30B4, 0x484B, {0xA4, 0x18, 0x31, 0x47, 0xE6, 0x03, 0x1D, 0x70}};
inline constexpr GUID GUID_RzAxis{0x6627C54F, 0x8DB3, 0x470F, {0x84, 0x7D, 0x04, 0x78, 0x86, 0x5B, 0xD9, 0x34}};
inline constexpr GUID GUID_Slider{0x4F42E681, 0x951C, 0x473F, {0xBE, 0xE6, 0x11, 0x8D, 0x4F, 0xAB, 0x61, 0x13}};
inline constexpr GUID GUID_Button{0x573E8D54, 0x907E, 0x4D98, {0x98, 0x86, 0x41, 0x55, 0x8B, 0x4F, 0x25, 0x9C}};
inline constexpr GUID GUID_Key{0x6AA2366F, 0xAF39, 0x4AA6, {0x94, 0xC6, 0x00, 0x4E, 0x36, 0xFF, 0x5E, 0x64}};
inline constexpr GUID GUID_POV{0x3BA894E3, 0x254F, 0x4400, {0xAE, 0x24, 0x44, 0x86, 0xC5, 0x41, 0xFE, 0xDD}};

// Keyboard scan codes: the byte of the 256-byte keyboard state that belongs to a key. They name
// key positions, not the letters a layout prints on them.
enum : std::uint8_t {
    DIK_ESCAPE = 0x01,
    DIK_1 = 0x02,
    DIK_2 = 0x03,
    DIK_3 = 0x04,
    DIK_4 = 0x05,
    DIK_5 = 0x06,
    DIK_6 = 0x07,
    DIK_7 = 0x08,
    DIK_8 = 0x09,
    DIK_9 = 0x0A,
    DIK_0 = 0x0B,
    DIK_BACK = 0x0E,  // Backspace
    DIK_TAB = 0x0F,
    DIK_Q = 0x10,
    DIK_W = 0x11,
    DIK_E = 0x12,
    DIK_R = 0x13,
    DIK_T = 0x14,
    DIK_Y = 0x15,
    DIK_U = 0x16,
    DIK_I = 0x17,
    DIK_O = 0x18,
    DIK_P = 0x19,
    DIK_RETURN = 0x1C,
    DIK_LCONTROL = 0x1D,
    DIK_A = 0x1E,
    DIK_S = 0x1F,
    DIK_D = 0x20,
    DIK_F = 0x21,
    DIK_G = 0x22,
    DIK_H = 0x23,
    DIK_J = 0x24,
    DIK_K = 0x25,
    DIK_L = 0x26,
    DIK_LSHIFT = 0x2A,
    DIK_Z = 0x2C,
    DIK_X = 0x2D,
    DIK_C = 0x2E,
    DIK_V = 0x2F,
    DIK_B = 0x30,
    DIK_N = 0x31,
    DIK_M = 0x32,
    DIK_RSHIFT = 0x36,
    DIK_SPACE = 0x39,
    DIK_NUMPAD7 = 0x47,
    DIK_NUMPAD8 = 0x48,
    DIK_NUMPAD9 = 0x49,
    DIK_NUMPAD4 = 0x4B,
    DIK_NUMPAD5 = 0x4C,
    DIK_NUMPAD6 = 0x4D,
    DIK_NUMPAD1 = 0x4F,
    DIK_NUMPAD2 = 0x50,
    DIK_NUMPAD3 = 0x51,
    DIK_NUMPAD0 = 0x52,
    DIK_RCONTROL = 0x9D,
    DIK_HOME = 0xC7,
    DIK_UP = 0xC8,
    DIK_PRIOR = 0xC9,  // Page Up
    DIK_LEFT = 0xCB,
    DIK_RIGHT = 0xCD,
    DIK_END = 0xCF,
    DIK_DOWN = 0xD0,
    DIK_NEXT = 0xD1,  // Page Down
    DIK_INSERT = 0xD2,
    DIK_DELETE = 0xD3,
};

// Cooperative levels: one of exclusive / non-exclusive and one of foreground / background.
constexpr DWORD DISCL_EXCLUSIVE = 0x01;
constexpr DWORD DISCL_NONEXCLUSIVE = 0x02;
constexpr DWORD DISCL_FOREGROUND = 0x04;
constexpr DWORD DISCL_BACKGROUND = 0x08;

// EnumDevices: the device class and the filters.
constexpr DWORD DI8DEVCLASS_GAMECTRL = 4;
constexpr DWORD DIEDFL_ATTACHEDONLY = 0x001;
constexpr DWORD DIEDFL_FORCEFEEDBACK = 0x100;
constexpr BOOL DIENUM_STOP = 0;
constexpr BOOL DIENUM_CONTINUE = 1;

constexpr std::size_t MAX_PATH = 260;

// One enumerated device. Names are UTF-8, NUL-terminated within the array.
struct DIDEVICEINSTANCE {
    DWORD dwSize;
    GUID guidInstance;  // names this device for CreateDevice
    GUID guidProduct;   // the same for every device of one model
    char tszInstanceName[MAX_PATH];
    char tszProductName[MAX_PATH];
};
using LPDIENUMDEVICESCALLBACK = BOOL (*)(const DIDEVICEINSTANCE* instance, void* context);

// A data format tells a device which of its objects go where in the caller's buffer. Each entry
// takes the first object of the device, in the device's own order, that is not yet taken and
// matches the entry's type bits, its instance (or any) and its GUID (when not null). A device
// that has no such object fails SetDataFormat, unless the entry is optional; then its bytes stay
// 0 (a hat reads centred). Axes and hats take 4 aligned bytes, buttons 1.
struct DIOBJECTDATAFORMAT {
    const GUID* pguid;
    DWORD dwOfs;
    DWORD dwType;
    DWORD dwFlags;
};

struct DIDATAFORMAT {
    DWORD dwSize;      // sizeof(DIDATAFORMAT)
    DWORD dwObjSize;   // sizeof(DIOBJECTDATAFORMAT)
    DWORD dwFlags;     // DIDF_ABSAXIS or DIDF_RELAXIS
    DWORD dwDataSize;  // the buffer size GetDeviceState takes, a multiple of 4
    DWORD dwNumObjs;
    const DIOBJECTDATAFORMAT* rgodf;
};

// The axis mode of a format. Devices report axes in their own mode: the mouse in motion since
// the last read, controllers in position.
constexpr DWORD DIDF_ABSAXIS = 0x01;
constexpr DWORD DIDF_RELAXIS = 0x02;

// dwType of a format entry: type bits, an instance number and the optional flag.
constexpr DWORD DIDFT_RELAXIS = 0x01;
constexpr DWORD DIDFT_ABSAXIS = 0x02;
constexpr DWORD DIDFT_AXIS = DIDFT_RELAXIS | DIDFT_ABSAXIS;
constexpr DWORD DIDFT_PSHBUTTON = 0x04;
constexpr DWORD DIDFT_TGLBUTTON = 0x08;
constexpr DWORD DIDFT_BUTTON = DIDFT_PSHBUTTON | DIDFT_TGLBUTTON;
constexpr DWORD DIDFT_POV = 0x10;
constexpr DWORD DIDFT_TYPEMASK = 0xFF;
constexpr DWORD DIDFT_INSTANCEMASK = 0x00FFFF00;
constexpr DWORD DIDFT_ANYINSTANCE = DIDFT_INSTANCEMASK;
constexpr DWORD DIDFT_OPTIONAL = 0x80000000;
constexpr DWORD DIDFT_MAKEINSTANCE(DWORD n) { return (n << 8) & DIDFT_INSTANCEMASK; }
constexpr DWORD DIDFT_GETINSTANCE(DWORD type) { return (type & DIDFT_INSTANCEMASK) >> 8; }

// The state a controller fills for c_dfDIJoystick.
struct DIJOYSTATE {
    LONG lX;
    LONG lY;
    LONG lZ;
    LONG lRx;
    LONG lRy;
    LONG lRz;
    LONG rglSlider[2];
    DWORD rgdwPOV[4];  // hundredths of degrees clockwise from north; 0xFFFFFFFF centred
    std::uint8_t rgbButtons[32];  // bit 7 set = down
};
static_assert(sizeof(DIJOYSTATE) == 80);

constexpr DWORD DIJOFS_X = offsetof(DIJOYSTATE, lX);
constexpr DWORD DIJOFS_Y = offsetof(DIJOYSTATE, lY);
constexpr DWORD DIJOFS_Z = offsetof(DIJOYSTATE, lZ);
constexpr DWORD DIJOFS_RX = offsetof(DIJOYSTATE, lRx);
constexpr DWORD DIJOFS_RY = offsetof(DIJOYSTATE, lRy);
constexpr DWORD DIJOFS_RZ = offsetof(DIJOYSTATE, lRz);
constexpr DWORD DIJOFS_SLIDER(int n) { return static_cast<DWORD>(offsetof(DIJOYSTATE, rglSlider) + 4 * n); }
constexpr DWORD DIJOFS_POV(int n) { return static_cast<DWORD>(offsetof(DIJOYSTATE, rgdwPOV) + 4 * n); }
constexpr DWORD DIJOFS_BUTTON(int n) { return static_cast<DWORD>(offsetof(DIJOYSTATE, rgbButtons) + n); }
constexpr DWORD POV_CENTERED = 0xFFFFFFFF;

// The mouse's state with eight buttons: motion along three axes, then the button bytes.
struct DIMOUSESTATE2 {
    LONG lX;
    LONG lY;
    LONG lZ;
    std::uint8_t rgbButtons[8];
};
static_assert(sizeof(DIMOUSESTATE2) == 20);

// The predefined formats: 256 key bytes indexed by scan code, and DIJOYSTATE.
extern const DIDATAFORMAT c_dfDIKeyboard;
extern const DIDATAFORMAT c_dfDIJoystick;

// Properties: a header naming the object, then the value.
struct DIPROPHEADER {
    DWORD dwSize;        // of the whole property record
    DWORD dwHeaderSize;  // sizeof(DIPROPHEADER)
    DWORD dwObj;         // with DIPH_BYOFFSET: the object's offset in the data format
    DWORD dwHow;
};
constexpr DWORD DIPH_BYOFFSET = 1;

// The range an absolute axis reports its position in; devices start at 0 to 65535.
struct DIPROPRANGE {
    DIPROPHEADER diph;
    LONG lMin;
    LONG lMax;
};
static_assert(sizeof(DIPROPHEADER) == 16 && sizeof(DIPROPRANGE) == 24);
inline constexpr GUID DIPROP_RANGE{0xDFBC3BC4, 0xAAC0, 0x49C6, {0x85, 0x26, 0xAC, 0x69, 0xD1, 0xE5, 0x68, 0xC8}};

// One device. It must get a data format before it can be acquired, and must be acquired to be
// read; a device that loses its acquisition fails its next read with DIERR_INPUTLOST and stays
// unacquired until Acquire succeeds again.
class IDirectInputDevice8 {
public:
    // Frees the device (unacquiring it first); returns the references left, always 0.
    virtual DWORD Release() = 0;
    virtual HRESULT SetDataFormat(const DIDATAFORMAT* format) = 0;
    // The window must not be null; flags: one of DISCL_EXCLUSIVE / DISCL_NONEXCLUSIVE and one of
    // DISCL_FOREGROUND / DISCL_BACKGROUND.
    virtual HRESULT SetCooperativeLevel(HWND window, DWORD flags) = 0;
    virtual HRESULT SetProperty(REFGUID property, const DIPROPHEADER* header) = 0;
    virtual HRESULT Acquire() = 0;
    virtual HRESULT Unacquire() = 0;
    // Brings the device's state up to date for the next read.
    virtual HRESULT Poll() = 0;
    // Fills exactly the data format's dwDataSize bytes.
    virtual HRESULT GetDeviceState(DWORD size, void* data) = 0;

protected:
    virtual ~IDirectInputDevice8() = default;
};

class IDirectInput8 {
public:
    // Frees the input object; devices it created stay valid until their own Release.
    virtual DWORD Release() = 0;
    // GUID_SysKeyboard, GUID_SysMouse or an enumerated controller's guidInstance. On failure
    // *device is null.
    virtual HRESULT CreateDevice(REFGUID instance, IDirectInputDevice8** device) = 0;
    // Calls back once per attached device of the class, synchronously, until the callback
    // returns DIENUM_STOP. Both backends know attached controllers only, so DIEDFL_ATTACHEDONLY
    // changes nothing; DIEDFL_FORCEFEEDBACK keeps the controllers with rumble or haptics.
    virtual HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACK callback, void* context, DWORD flags) = 0;

protected:
    virtual ~IDirectInput8() = default;
};

// A backend's entry point: creates input objects. It outlives every object it created.
class DirectInput {
public:
    virtual ~DirectInput() = default;
    // version: DIRECTINPUT_VERSION; iid: IID_IDirectInput8A. On failure *input is null.
    virtual HRESULT DirectInput8Create(DWORD version, REFGUID iid, IDirectInput8** input) = 0;
};

}  // namespace dinput
