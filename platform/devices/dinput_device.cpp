/*
 * Turns a device's raw values into the state block a caller described, and hands out devices by
 * GUID. SetDataFormat matches the caller's entries to the objects of the shape and keeps the
 * result as placements; SetProperty and Fill then work from those placements. Data flows only
 * while the device is acquired: Acquire needs a format first, GetDeviceState reads the backend's
 * values and Fill writes them out. A format, a cooperative level or a range can be changed only
 * while the device is not acquired. DeviceList asks its backend for the controllers anew at each
 * creation or enumeration.
 */
#include "platform/devices/dinput_device.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace dinput {

namespace {

// An entry's wildcard instance, shifted down as DIDFT_GETINSTANCE does it, so that it compares
// directly with the number taken from an entry.
constexpr DWORD AnyInstance = DIDFT_GETINSTANCE(DIDFT_ANYINSTANCE);
constexpr DWORD KnownTypeBits = DIDFT_TYPEMASK | DIDFT_INSTANCEMASK | DIDFT_OPTIONAL;

// Bytes an entry takes: 4 for axes and hats, 1 for buttons; 0 when its type bits mix classes or
// name none.
DWORD EntryWidth(DWORD type)
{
    const DWORD bits = type & DIDFT_TYPEMASK;
    if (bits == 0) return 0;
    // DIDFT_AXIS and DIDFT_BUTTON each cover two type bits, so an entry may name either bit or
    // both; a hat has a single bit and must match exactly.
    if ((bits & ~DIDFT_AXIS) == 0 || bits == DIDFT_POV) return 4;
    if ((bits & ~DIDFT_BUTTON) == 0) return 1;
    return 0;
}

// An entry fits when it shares a type bit with the object, its instance is the wildcard or the
// object's own, and its GUID is null or equal. The joystick's button entries have a null GUID and
// rely on the type bit alone.
bool Matches(const DIOBJECTDATAFORMAT& entry, const DeviceObject& object)
{
    if ((entry.dwType & DIDFT_TYPEMASK & object.Kind) == 0) return false;
    const DWORD instance = DIDFT_GETINSTANCE(entry.dwType);
    if (instance != AnyInstance && instance != object.Instance) return false;
    return entry.pguid == nullptr || *entry.pguid == *object.Type;
}

// Maps a position from the devices' -32768..32767 onto the axis's range.
LONG Scale(std::int32_t value, LONG min, LONG max)
{
    // Shifting to 0..65535 first makes both ends exact: -32768 gives min and 32767 gives max. For
    // a range of -1000..1000 the value 0 becomes 32768 * 2000 / 65535 = 1000, so the result is 0.
    // The 64-bit arithmetic keeps a wide range from overflowing.
    const std::int64_t position = std::clamp<std::int64_t>(value, -32768, 32767) + 32768;
    return static_cast<LONG>(min + position * (static_cast<std::int64_t>(max) - min) / 65535);
}

}  // namespace

DeviceShape KeyboardShape()
{
    DeviceShape shape;
    for (DWORD code = 0; code < 256; ++code) shape.push_back({&GUID_Key, DIDFT_PSHBUTTON, code});
    return shape;
}

DeviceShape MouseShape()
{
    DeviceShape shape{
        {&GUID_XAxis, DIDFT_RELAXIS, 0},
        {&GUID_YAxis, DIDFT_RELAXIS, 1},
        {&GUID_ZAxis, DIDFT_RELAXIS, 2},
    };
    for (DWORD button = 0; button < 8; ++button) shape.push_back({&GUID_Button, DIDFT_PSHBUTTON, button});
    return shape;
}

DeviceShape ControllerShape(int axes, int buttons, int hats)
{
    static constexpr std::array<const GUID*, 8> AxisTypes{
        &GUID_XAxis, &GUID_YAxis, &GUID_ZAxis, &GUID_RxAxis, &GUID_RyAxis, &GUID_RzAxis, &GUID_Slider, &GUID_Slider};
    DeviceShape shape;
    // Axes past the eighth are dropped, since AxisTypes has no type for them.
    for (int axis = 0; axis < std::min(axes, 8); ++axis)
        shape.push_back({AxisTypes[axis], DIDFT_ABSAXIS, static_cast<DWORD>(axis)});
    for (int button = 0; button < buttons; ++button)
        shape.push_back({&GUID_Button, DIDFT_PSHBUTTON, static_cast<DWORD>(button)});
    for (int hat = 0; hat < hats; ++hat) shape.push_back({&GUID_POV, DIDFT_POV, static_cast<DWORD>(hat)});
    return shape;
}

void FillInstance(DIDEVICEINSTANCE& instance, const GUID& guidInstance, const GUID& guidProduct, std::string_view name)
{
    instance = {};
    instance.dwSize = sizeof(DIDEVICEINSTANCE);
    instance.guidInstance = guidInstance;
    instance.guidProduct = guidProduct;
    // One byte is left for the terminating zero, which the clearing above has already written.
    // When the name is cut, name[length] is the first byte dropped; while that is a UTF-8
    // continuation byte the cut moves back. A three-byte character at bytes 257 to 259 is thus
    // left out whole, with length going from 259 to 257.
    std::size_t length = std::min(name.size(), MAX_PATH - 1);
    if (length < name.size())
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
    std::memcpy(instance.tszInstanceName, name.data(), length);
    std::memcpy(instance.tszProductName, name.data(), length);
}

// The parameter is moved from, so the sizes come from the member shape_, which must stay declared
// before ranges_ and values_. All three are indexed by the same object number.
Device::Device(DeviceShape shape) : shape_(std::move(shape)), ranges_(shape_.size()), values_(shape_.size()) {}

// No references are counted: the first call destroys the device, and the pointer must not be used
// afterwards.
DWORD Device::Release()
{
    delete this;
    return 0;
}

HRESULT Device::SetDataFormat(const DIDATAFORMAT* format)
{
    if (format == nullptr) return DIERR_INVALIDPARAM;
    if (acquired_) return DIERR_ACQUIRED;
    if (format->dwSize != sizeof(DIDATAFORMAT) || format->dwObjSize != sizeof(DIOBJECTDATAFORMAT))
        return DIERR_INVALIDPARAM;
    if (format->dwFlags != DIDF_ABSAXIS && format->dwFlags != DIDF_RELAXIS) return DIERR_INVALIDPARAM;
    if (format->dwDataSize == 0 || format->dwDataSize % 4 != 0) return DIERR_INVALIDPARAM;
    if (format->dwNumObjs > 0 && format->rgodf == nullptr) return DIERR_INVALIDPARAM;

    // The new layout is built in locals and stored only after every entry has passed, so a refused
    // format leaves the previous one in force.
    std::vector<Placement> placements;
    std::vector<bool> bytesUsed(format->dwDataSize);
    std::vector<bool> objectsTaken(shape_.size());
    for (DWORD i = 0; i < format->dwNumObjs; ++i) {
        const DIOBJECTDATAFORMAT& entry = format->rgodf[i];
        const DWORD width = EntryWidth(entry.dwType);
        if (width == 0 || (entry.dwType & ~KnownTypeBits) != 0 || entry.dwFlags != 0) return DIERR_INVALIDPARAM;
        // The subtraction cannot wrap: the data size is a nonzero multiple of 4 by now, and width
        // is at most 4.
        if (entry.dwOfs % width != 0 || entry.dwOfs > format->dwDataSize - width) return DIERR_INVALIDPARAM;
        // Two entries may not share a byte, or one value would overwrite the other in Fill.
        for (DWORD byte = entry.dwOfs; byte < entry.dwOfs + width; ++byte) {
            if (bytesUsed[byte]) return DIERR_INVALIDPARAM;
            bytesUsed[byte] = true;
        }
        int found = -1;
        // The first free object that fits is taken, and each object serves one entry at most. On a
        // controller with eight axes the first slider entry takes object 6, and the second finds
        // that taken and gets object 7.
        for (std::size_t object = 0; object < shape_.size() && found < 0; ++object)
            if (!objectsTaken[object] && Matches(entry, shape_[object])) found = static_cast<int>(object);
        if (found < 0 && (entry.dwType & DIDFT_OPTIONAL) == 0) return DIERR_INVALIDPARAM;
        if (found >= 0) objectsTaken[found] = true;
        placements.push_back({found, entry.dwOfs, entry.dwType});
    }
    placements_ = std::move(placements);
    dataSize_ = format->dwDataSize;
    formatSet_ = true;
    return DI_OK;
}

HRESULT Device::SetCooperativeLevel(HWND window, DWORD flags)
{
    if (acquired_) return DIERR_ACQUIRED;
    const DWORD mode = flags & (DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE);
    const DWORD place = flags & (DISCL_FOREGROUND | DISCL_BACKGROUND);
    // Passing both flags of a pair, or neither, fails here, because the masked value must equal
    // exactly one of them.
    const bool oneEach = (mode == DISCL_EXCLUSIVE || mode == DISCL_NONEXCLUSIVE)
        && (place == DISCL_FOREGROUND || place == DISCL_BACKGROUND);
    if (window == nullptr || !oneEach || (flags & ~(mode | place)) != 0) return DIERR_INVALIDPARAM;
    window_ = window;
    level_ = flags;
    return DI_OK;
}

HRESULT Device::SetProperty(REFGUID property, const DIPROPHEADER* header)
{
    if (header == nullptr) return DIERR_INVALIDPARAM;
    if (property != DIPROP_RANGE) return DIERR_UNSUPPORTED;
    if (header->dwSize != sizeof(DIPROPRANGE) || header->dwHeaderSize != sizeof(DIPROPHEADER)) return DIERR_INVALIDPARAM;
    if (header->dwHow != DIPH_BYOFFSET) return DIERR_UNSUPPORTED;
    if (acquired_) return DIERR_ACQUIRED;
    // The header is the first member of DIPROPRANGE, and the size check above must come before
    // this cast, since it is what tells that the limits follow the header.
    const auto& range = *reinterpret_cast<const DIPROPRANGE*>(header);
    if (range.lMin >= range.lMax) return DIERR_INVALIDPARAM;
    // The axis is named by its byte offset in the format, so a range can be set only after
    // SetDataFormat. It is stored by object and therefore stays with the axis when a later format
    // moves it.
    for (const Placement& placement : placements_) {
        if (placement.Offset != header->dwObj || placement.Object < 0) continue;
        if (shape_[placement.Object].Kind != DIDFT_ABSAXIS) break;
        ranges_[placement.Object] = {range.lMin, range.lMax};
        return DI_OK;
    }
    return DIERR_OBJECTNOTFOUND;
}

HRESULT Device::Acquire()
{
    if (!formatSet_) return DIERR_INVALIDPARAM;
    // Acquiring twice succeeds without another Reattach.
    if (acquired_) return DI_OK;
    if (Foreground() && !WindowActive(window_)) return DIERR_OTHERAPPHASPRIO;
    if (const HRESULT result = Reattach(); result != DI_OK) return result;
    acquired_ = true;
    return DI_OK;
}

HRESULT Device::Unacquire()
{
    acquired_ = false;
    return DI_OK;
}

HRESULT Device::Poll()
{
    if (!acquired_) return DIERR_NOTACQUIRED;
    Refresh();
    return DI_OK;
}

HRESULT Device::GetDeviceState(DWORD size, void* data)
{
    if (!formatSet_ || data == nullptr || size != dataSize_) return DIERR_INVALIDPARAM;
    if (!acquired_) return DIERR_NOTACQUIRED;
    // The window is tested first, so an inactive foreground device is not read. Either failure
    // ends the acquisition: this call returns DIERR_INPUTLOST, later ones DIERR_NOTACQUIRED until
    // Acquire succeeds again.
    if ((Foreground() && !WindowActive(window_)) || !Read(values_)) {
        acquired_ = false;
        return DIERR_INPUTLOST;
    }
    Fill(values_, static_cast<std::uint8_t*>(data));
    return DI_OK;
}

void Device::Fill(const DeviceValues& values, std::uint8_t* data) const
{
    // Bytes that no entry covers, and optional axes and buttons without an object, read as 0.
    std::memset(data, 0, dataSize_);
    for (const Placement& placement : placements_) {
        std::uint8_t* at = data + placement.Offset;
        if (placement.Object < 0) {
            // A missing hat must read as centered, because 0 is a real direction.
            if ((placement.Type & DIDFT_TYPEMASK) == DIDFT_POV) std::memcpy(at, &POV_CENTERED, 4);
            continue;
        }
        const std::int32_t value = values[placement.Object];
        const Range& range = ranges_[placement.Object];
        switch (shape_[placement.Object].Kind) {
        case DIDFT_ABSAXIS: {
            const LONG position = Scale(value, range.Min, range.Max);
            std::memcpy(at, &position, 4);
            break;
        }
        case DIDFT_PSHBUTTON:
            *at = static_cast<std::uint8_t>(value);
            break;
        default:  // relative axes and hats as they are
            std::memcpy(at, &value, 4);
            break;
        }
    }
}

DWORD DeviceList::Release()
{
    delete this;
    return 0;
}

HRESULT DeviceList::CreateDevice(REFGUID instance, IDirectInputDevice8** device)
{
    if (device == nullptr) return DIERR_INVALIDPARAM;
    *device = nullptr;
    if (instance == GUID_SysKeyboard) {
        *device = CreateKeyboard();
        return DI_OK;
    }
    if (instance == GUID_SysMouse) {
        *device = CreateMouse();
        return DI_OK;
    }
    // The list is fetched anew because OpenPad takes a position in the list last returned.
    const std::vector<PadEntry> pads = Pads();
    for (std::size_t pad = 0; pad < pads.size(); ++pad) {
        if (pads[pad].Instance != instance) continue;
        *device = OpenPad(pad);
        return *device ? DI_OK : DIERR_GENERIC;
    }
    return DIERR_DEVICENOTREG;
}

HRESULT DeviceList::EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACK callback, void* context, DWORD flags)
{
    if (callback == nullptr || deviceClass != DI8DEVCLASS_GAMECTRL
        || (flags & ~(DIEDFL_ATTACHEDONLY | DIEDFL_FORCEFEEDBACK)) != 0)
        return DIERR_INVALIDPARAM;
    const std::vector<PadEntry> pads = Pads();
    for (std::size_t pad = 0; pad < pads.size(); ++pad) {
        if ((flags & DIEDFL_FORCEFEEDBACK) && !PadForceFeedback(pad)) continue;
        // The record lives for one turn of the loop, so a callback must copy what it wants to
        // keep.
        DIDEVICEINSTANCE record;
        FillInstance(record, pads[pad].Instance, pads[pad].Product, pads[pad].Name);
        if (callback(&record, context) == DIENUM_STOP) break;
    }
    return DI_OK;
}

HRESULT CreateDeviceList(DWORD version, REFGUID iid, IDirectInput8** input, const std::function<IDirectInput8*()>& make)
{
    if (input == nullptr) return DIERR_INVALIDPARAM;
    *input = nullptr;
    // The output is already null here, so a refused call leaves no stale pointer, and make runs
    // only for accepted arguments.
    if (version != DIRECTINPUT_VERSION || iid != IID_IDirectInput8A) return DIERR_INVALIDPARAM;
    *input = make();
    return DI_OK;
}

}  // namespace dinput
