/*
 * Wraps the system's DirectInput 8 objects and converts between its types and the plain ones of
 * the header. Create yields an Input, which makes or enumerates devices; a Device is then given
 * its format, cooperative level and ranges before it is acquired and read. Each wrapper owns one
 * reference to its system object and gives it back on destruction. Result codes pass through
 * unchanged.
 */
#include "platform/backends/win32/dinput_native.h"

#include <cstring>

// Must stand before dinput.h, which chooses the interfaces it declares by this value.
#define DIRECTINPUT_VERSION 0x0800
#include <windows.h>
#include <dinput.h>

namespace platform::win32::native {

namespace {

// The conversions below copy raw bytes, so both types must have the same size: 4 + 2 + 2 + 8 = 16
// bytes.
static_assert(sizeof(Guid) == sizeof(GUID));

GUID ToSystem(const Guid& guid)
{
    GUID system;
    std::memcpy(&system, &guid, sizeof system);
    return system;
}

Guid FromSystem(const GUID& guid)
{
    Guid plain;
    std::memcpy(&plain, &guid, sizeof plain);
    return plain;
}

// Any gives null, which in a data format means that an object of any type will do.
const GUID* TypeGuid(ObjectType type)
{
    switch (type) {
    case ObjectType::XAxis: return &GUID_XAxis;
    case ObjectType::YAxis: return &GUID_YAxis;
    case ObjectType::ZAxis: return &GUID_ZAxis;
    case ObjectType::RxAxis: return &GUID_RxAxis;
    case ObjectType::RyAxis: return &GUID_RyAxis;
    case ObjectType::RzAxis: return &GUID_RzAxis;
    case ObjectType::Slider: return &GUID_Slider;
    case ObjectType::Button: return &GUID_Button;
    case ObjectType::Key: return &GUID_Key;
    case ObjectType::Pov: return &GUID_POV;
    case ObjectType::Any: break;
    }
    return nullptr;
}

// Wraps the device only if the call succeeded and gave a pointer; otherwise created becomes null,
// dropping any device it held. The wrapper takes over the reference, so the caller must not
// release it.
Result Created(HRESULT result, IDirectInputDevice8A* device, std::unique_ptr<Device>& created)
{
    created = device != nullptr && SUCCEEDED(result) ? std::make_unique<Device>(device) : nullptr;
    return result;
}

// The system takes a plain function and one pointer, so the std::function travels as the context.
BOOL CALLBACK EnumCallback(LPCDIDEVICEINSTANCEA instance, LPVOID context)
{
    const auto& callback = *static_cast<const std::function<bool(const DeviceInstance&)>*>(context);
    // The name's length is bounded by its array, so a missing terminator cannot lead the read past
    // it. The string is a copy and outlives the system's record.
    const DeviceInstance plain{FromSystem(instance->guidInstance), FromSystem(instance->guidProduct),
                               std::string(instance->tszProductName, strnlen(instance->tszProductName, MAX_PATH))};
    return callback(plain) ? DIENUM_CONTINUE : DIENUM_STOP;
}

}  // namespace

// The pointer is used without a test, so a Device must be built on a real one, as Created ensures.
Device::~Device() { device_->Release(); }

Result Device::SetDataFormat(StandardFormat format)
{
    return device_->SetDataFormat(format == StandardFormat::Keyboard ? &c_dfDIKeyboard : &c_dfDIJoystick);
}

Result Device::SetDataFormat(const DataFormat& format)
{
    std::vector<DIOBJECTDATAFORMAT> objects;
    objects.reserve(format.Objects.size());
    for (const ObjectFormat& object : format.Objects)
        objects.push_back({TypeGuid(object.Type), object.Offset, object.TypeBits, object.Flags});
    // The structure only points at the objects, so the vector has to live until the system's call
    // returns.
    DIDATAFORMAT system{sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), format.Flags, format.DataSize,
                        static_cast<DWORD>(objects.size()), objects.data()};
    return device_->SetDataFormat(&system);
}

Result Device::SetCooperativeLevel(void* window, std::uint32_t flags)
{
    return device_->SetCooperativeLevel(static_cast<HWND>(window), flags);
}

Result Device::SetRange(std::uint32_t object, std::uint32_t how, std::int32_t min, std::int32_t max)
{
    // The first size covers the whole property, 24 bytes, and the second its header, 16 bytes.
    // Only the header's address is passed; the system finds min and max behind it by the first
    // size.
    DIPROPRANGE range{{sizeof(DIPROPRANGE), sizeof(DIPROPHEADER), object, how}, min, max};
    return device_->SetProperty(DIPROP_RANGE, &range.diph);
}

Result Device::Acquire() { return device_->Acquire(); }

Result Device::Unacquire() { return device_->Unacquire(); }

Result Device::Poll() { return device_->Poll(); }

Result Device::GetDeviceState(std::uint32_t size, void* data) { return device_->GetDeviceState(size, data); }

Input::~Input() { input_->Release(); }

Result Input::CreateDevice(SystemDevice device, std::unique_ptr<Device>& created)
{
    IDirectInputDevice8A* system = nullptr;
    const HRESULT result =
        input_->CreateDevice(device == SystemDevice::Keyboard ? GUID_SysKeyboard : GUID_SysMouse, &system, nullptr);
    return Created(result, system, created);
}

Result Input::CreateDevice(const Guid& instance, std::unique_ptr<Device>& created)
{
    IDirectInputDevice8A* system = nullptr;
    const HRESULT result = input_->CreateDevice(ToSystem(instance), &system, nullptr);
    return Created(result, system, created);
}

Result Input::EnumDevices(std::uint32_t deviceClass, const std::function<bool(const DeviceInstance&)>& callback,
                          std::uint32_t flags)
{
    // The context parameter is not const, hence the cast; EnumCallback restores the const. The
    // callback only has to last for this call, as the enumeration ends before it returns.
    auto* context = const_cast<std::function<bool(const DeviceInstance&)>*>(&callback);
    return input_->EnumDevices(deviceClass, EnumCallback, context, flags);
}

Result Create(std::uint32_t version, std::unique_ptr<Input>& created)
{
    IDirectInput8A* input = nullptr;
    const HRESULT result = DirectInput8Create(GetModuleHandleW(nullptr), version, IID_IDirectInput8A,
                                              reinterpret_cast<void**>(&input), nullptr);
    created = input != nullptr && SUCCEEDED(result) ? std::make_unique<Input>(input) : nullptr;
    return result;
}

}  // namespace platform::win32::native
