/*
 * Puts the platform's DirectInput interfaces on top of the native wrappers. DirectInput8Create
 * hands out an Input, whose CreateDevice hands out a Device; each owns its native counterpart and
 * lives until its Release. Arguments that need translating are checked here first, so a malformed
 * one gets DIERR_INVALIDPARAM without reaching the system.
 */
#include "platform/backends/win32/dinput_win32.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/devices/dinput_device.h"
#include "platform/backends/win32/dinput_native.h"
#include "platform/backends/win32/win32_text.h"

namespace platform::win32 {

using namespace dinput;

namespace {

native::Guid ToNative(const GUID& guid)
{
    native::Guid plain;
    static_assert(sizeof plain == sizeof guid);
    std::memcpy(&plain, &guid, sizeof plain);
    return plain;
}

GUID FromNative(const native::Guid& guid)
{
    GUID plain;
    std::memcpy(&plain, &guid, sizeof plain);
    return plain;
}

// The object type a format entry names; nothing for a GUID that names no object type.
std::optional<native::ObjectType> TypeOf(const GUID* type)
{
    using native::ObjectType;
    // An entry without a GUID accepts an object of any type.
    if (type == nullptr) return ObjectType::Any;
    const std::pair<const GUID*, ObjectType> types[] = {
        {&GUID_XAxis, ObjectType::XAxis},   {&GUID_YAxis, ObjectType::YAxis},   {&GUID_ZAxis, ObjectType::ZAxis},
        {&GUID_RxAxis, ObjectType::RxAxis}, {&GUID_RyAxis, ObjectType::RyAxis}, {&GUID_RzAxis, ObjectType::RzAxis},
        {&GUID_Slider, ObjectType::Slider}, {&GUID_Button, ObjectType::Button}, {&GUID_Key, ObjectType::Key},
        {&GUID_POV, ObjectType::Pov},
    };
    // Compares the GUIDs by value, so the caller may pass its own copy of one.
    for (const auto& [guid, objectType] : types)
        if (*type == *guid) return objectType;
    return std::nullopt;
}

// Forwards one device's calls to the native wrapper, translating only data formats and the range
// property.
class Device : public IDirectInputDevice8 {
public:
    explicit Device(std::unique_ptr<native::Device> device) : device_(std::move(device)) {}

    DWORD Release() override
    {
        // There is no reference count: the first Release ends this object and, through device_,
        // releases the system's device. The pointer must not be used afterwards.
        delete this;
        return 0;
    }

    HRESULT SetDataFormat(const DIDATAFORMAT* format) override
    {
        // The predefined formats are known by address, not by content; a copy of one takes the
        // entry-by-entry path below.
        if (format == &c_dfDIKeyboard) return device_->SetDataFormat(native::StandardFormat::Keyboard);
        if (format == &c_dfDIJoystick) return device_->SetDataFormat(native::StandardFormat::Joystick);
        // The sizes must match before the entries are read with this layout. A null entry array is
        // accepted only with a count of 0.
        if (format == nullptr || format->dwSize != sizeof(DIDATAFORMAT)
            || format->dwObjSize != sizeof(DIOBJECTDATAFORMAT) || (format->dwNumObjs > 0 && format->rgodf == nullptr))
            return DIERR_INVALIDPARAM;
        native::DataFormat translated{format->dwFlags, format->dwDataSize, {}};
        for (DWORD index = 0; index < format->dwNumObjs; ++index) {
            const DIOBJECTDATAFORMAT& entry = format->rgodf[index];
            const std::optional<native::ObjectType> type = TypeOf(entry.pguid);
            // One unknown type rejects the whole format, and the device keeps the format it had,
            // since the system has not been called yet.
            if (!type) return DIERR_INVALIDPARAM;
            translated.Objects.push_back({*type, entry.dwOfs, entry.dwType, entry.dwFlags});
        }
        return device_->SetDataFormat(translated);
    }

    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override
    {
        return device_->SetCooperativeLevel(window, flags);
    }

    // The range is the one property the platform's API has.
    HRESULT SetProperty(REFGUID property, const DIPROPHEADER* header) override
    {
        if (property != DIPROP_RANGE) return DIERR_UNSUPPORTED;
        // The caller passes a pointer to the header alone, so its sizes must vouch for the full
        // DIPROPRANGE before the copy below reads the limits behind it.
        if (header == nullptr || header->dwSize != sizeof(DIPROPRANGE) || header->dwHeaderSize != sizeof(DIPROPHEADER))
            return DIERR_INVALIDPARAM;
        DIPROPRANGE range;
        std::memcpy(&range, header, sizeof range);
        return device_->SetRange(range.diph.dwObj, range.diph.dwHow, range.lMin, range.lMax);
    }

    HRESULT Acquire() override { return device_->Acquire(); }
    HRESULT Unacquire() override { return device_->Unacquire(); }
    HRESULT Poll() override { return device_->Poll(); }
    HRESULT GetDeviceState(DWORD size, void* data) override { return device_->GetDeviceState(size, data); }

private:
    // Private, so that outside code can end the object only through Release.
    ~Device() override = default;

    std::unique_ptr<native::Device> device_;
};

// Makes and enumerates devices through the native input object. Devices handed out are separate
// objects, each needing its own Release.
class Input : public IDirectInput8 {
public:
    explicit Input(std::unique_ptr<native::Input> input) : input_(std::move(input)) {}

    DWORD Release() override
    {
        delete this;
        return 0;
    }

    HRESULT CreateDevice(REFGUID instance, IDirectInputDevice8** device) override
    {
        if (device == nullptr) return DIERR_INVALIDPARAM;
        *device = nullptr;
        std::unique_ptr<native::Device> created;
        HRESULT result;
        // The two system devices go by name, because the native side supplies the system's own
        // GUIDs for them; any other GUID is passed on byte for byte, as found by enumeration.
        if (instance == GUID_SysKeyboard)
            result = input_->CreateDevice(native::SystemDevice::Keyboard, created);
        else if (instance == GUID_SysMouse)
            result = input_->CreateDevice(native::SystemDevice::Mouse, created);
        else
            result = input_->CreateDevice(ToNative(instance), created);
        // Ownership passes to the caller here. On failure the pointer stays null and the result
        // tells why.
        if (created) *device = new Device(std::move(created));
        return result;
    }

    HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACK callback, void* context, DWORD flags) override
    {
        if (callback == nullptr) return DIERR_INVALIDPARAM;
        return input_->EnumDevices(
            deviceClass,
            [&](const native::DeviceInstance& found) {
                // The record lasts for one callback only, so the callback must copy whatever it
                // wants to keep.
                DIDEVICEINSTANCE record;
                FillInstance(record, FromNative(found.Instance), FromNative(found.Product),
                             FromAnsi(found.ProductName));
                // Anything other than DIENUM_STOP continues the enumeration; the native side turns
                // the bool back into the system's codes.
                return callback(&record, context) != DIENUM_STOP;
            },
            flags);
    }

private:
    ~Input() override = default;

    std::unique_ptr<native::Input> input_;
};

}  // namespace

HRESULT Win32DirectInput::DirectInput8Create(DWORD version, REFGUID iid, IDirectInput8** input)
{
    if (input == nullptr) return DIERR_INVALIDPARAM;
    *input = nullptr;
    // The platform's API knows the ANSI interface only.
    if (iid != IID_IDirectInput8A) return DIERR_INVALIDPARAM;
    std::unique_ptr<native::Input> created;
    const HRESULT result = native::Create(version, created);
    // The caller now owns the object and ends it with Release; if creation failed, the pointer
    // remains null.
    if (created) *input = new Input(std::move(created));
    return result;
}

}  // namespace platform::win32
