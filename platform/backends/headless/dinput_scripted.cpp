/*
 * Plays the part of DirectInput with devices whose state is set from code. DirectInput8Create
 * hands out an Input, which lists the attached controllers and creates keyboard, mouse and pad
 * devices. Each of these calls first goes through Intercept, which logs its name and may answer
 * with a planned failure; only then does the common Device do the work, calling Read for the
 * current values. The objects keep a reference to the ScriptedDirectInput that made them, so it
 * must outlive them, and its live_ count shows what is still unreleased.
 */
#include "platform/backends/headless/dinput_scripted.h"

#include <string_view>

#include "platform/devices/dinput_device.h"

namespace platform::headless {

using namespace dinput;

namespace {

constexpr GUID PadInstanceBase{0x7E5B2AD5, 0x65B9, 0x4C90, {0xAB, 0xB7, 0x6B, 0xA1, 0x11, 0x64, 0x4B, 0x72}};
constexpr GUID PadProductBase{0x2B1D9C4E, 0x0F63, 0x4A7D, {0x8E, 0x52, 0xC4, 0x19, 0x7A, 0xE0, 0x33, 0x6B}};

// Adding the index to the first field gives each controller its own instance GUID, and the same
// one at each enumeration, so CreateDevice can find the pad again.
GUID PadInstance(int n)
{
    GUID guid = PadInstanceBase;
    guid.Data1 += static_cast<std::uint32_t>(n);
    return guid;
}

// Controllers of one model share their product GUID: a hash of the name.
GUID PadProduct(std::string_view name)
{
    GUID guid = PadProductBase;
    // 32-bit FNV-1a over the name's bytes. The cast to unsigned char keeps characters above 127
    // from being sign-extended, so the hash doesn't depend on whether char is signed.
    std::uint32_t hash = 2166136261u;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    guid.Data1 = hash;
    return guid;
}

}  // namespace

// Logs and intercepts every call, then lets the common device do the work.
class ScriptedDirectInput::ScriptedDevice : public Device {
public:
    ScriptedDevice(ScriptedDirectInput& owner, std::string name, DeviceShape shape)
        : Device(std::move(shape)), owner_(owner), name_(std::move(name))
    {
        ++owner_.live_;
    }

    // The result of Intercept is dropped: a failure planned for Release is logged and used up, but
    // the release still happens. The base call comes last, after the owner's count is brought
    // down.
    DWORD Release() override
    {
        owner_.Intercept(name_ + ".Release");
        --owner_.live_;
        return Device::Release();
    }
    HRESULT SetDataFormat(const DIDATAFORMAT* format) override
    {
        // A planned failure returns before the common device sees the call, so its state stays as
        // it was. The calls below follow the same pattern.
        if (const HRESULT result = Call("SetDataFormat"); result != DI_OK) return result;
        return Device::SetDataFormat(format);
    }
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override
    {
        if (const HRESULT result = Call("SetCooperativeLevel(" + std::to_string(flags) + ")"); result != DI_OK)
            return result;
        return Device::SetCooperativeLevel(window, flags);
    }
    HRESULT SetProperty(REFGUID property, const DIPROPHEADER* header) override
    {
        // The offset becomes part of the name, so a failure can be aimed at one property target. A
        // null header is logged as "null" and then left to the common device to answer.
        const std::string offset = header ? std::to_string(header->dwObj) : "null";
        if (const HRESULT result = Call("SetProperty(" + offset + ")"); result != DI_OK) return result;
        return Device::SetProperty(property, header);
    }
    HRESULT Acquire() override
    {
        if (const HRESULT result = Call("Acquire"); result != DI_OK) return result;
        return Device::Acquire();
    }
    HRESULT Unacquire() override
    {
        if (const HRESULT result = Call("Unacquire"); result != DI_OK) return result;
        return Device::Unacquire();
    }
    HRESULT Poll() override
    {
        if (const HRESULT result = Call("Poll"); result != DI_OK) return result;
        return Device::Poll();
    }
    HRESULT GetDeviceState(DWORD size, void* data) override
    {
        if (const HRESULT result = Call("GetDeviceState"); result != DI_OK) return result;
        return Device::GetDeviceState(size, data);
    }

protected:
    // The window handle is ignored; one flag on the owner speaks for all devices.
    bool WindowActive(HWND) override { return owner_.WindowActive; }

    ScriptedDirectInput& owner_;

private:
    HRESULT Call(const std::string& call) { return owner_.Intercept(name_ + "." + call); }

    std::string name_;
};

class ScriptedDirectInput::Keyboard : public ScriptedDevice {
public:
    explicit Keyboard(ScriptedDirectInput& owner) : ScriptedDevice(owner, "keyboard", KeyboardShape()) {}

private:
    bool Read(DeviceValues& values) override
    {
        // The value index is the scan code itself, so the keyboard's shape needs a value for each
        // of the 256 keys.
        for (std::size_t code = 0; code < owner_.Keys.size(); ++code) values[code] = owner_.Keys[code];
        return true;
    }
};

class ScriptedDirectInput::Mouse : public ScriptedDevice {
public:
    explicit Mouse(ScriptedDirectInput& owner) : ScriptedDevice(owner, "mouse", MouseShape()) {}

private:
    // Fills the values in the order of the mouse's shape: three axes, then eight buttons.
    bool Read(DeviceValues& values) override
    {
        values[0] = owner_.MouseX;
        values[1] = owner_.MouseY;
        values[2] = owner_.MouseZ;
        // The shift binds tighter than the &. With MouseButtons 5, bits 0 and 2 are set, so
        // values[3] and values[5] become 0x80 and the other buttons 0.
        for (int button = 0; button < 8; ++button) values[3 + button] = (owner_.MouseButtons >> button & 1) ? 0x80 : 0;
        // Motion is relative, so it is handed out once; leaving it would move the mouse again at
        // the next read. Buttons are a state and stay.
        owner_.MouseX = owner_.MouseY = owner_.MouseZ = 0;
        return true;
    }
};

class ScriptedDirectInput::Pad : public ScriptedDevice {
public:
    // The shape is built from the controller's counts at this moment. Read goes by the counts as
    // they are later, so they must not change while the device lives.
    Pad(ScriptedDirectInput& owner, int n)
        : ScriptedDevice(owner, "pad" + std::to_string(n),
                         ControllerShape(owner.Controller(n).AxisCount, owner.Controller(n).ButtonCount,
                                         owner.Controller(n).HatCount)),
          n_(n)
    {
    }

private:
    ScriptedController& Controller() { return owner_.Controller(n_); }

    bool Read(DeviceValues& values) override
    {
        const ScriptedController& pad = Controller();
        // False tells the common device that the read failed because the controller is unplugged.
        if (!pad.Attached) return false;
        // The shape's order: axes, buttons, hats.
        std::size_t at = 0;
        // Axes holds eight positions, which is where the loop has to stop.
        for (int axis = 0; axis < pad.AxisCount && axis < 8; ++axis) values[at++] = pad.Axes[axis];
        // Buttons has 32 bits, and shifting by 32 or more is undefined, so buttons from 32 on
        // always read as up. Hats past the fourth likewise read as centred.
        for (int button = 0; button < pad.ButtonCount; ++button)
            values[at++] = (button < 32 && (pad.Buttons >> button & 1)) ? 0x80 : 0;
        for (int hat = 0; hat < pad.HatCount; ++hat)
            values[at++] = static_cast<std::int32_t>(hat < 4 ? pad.Hats[hat] : POV_CENTERED);
        return true;
    }
    HRESULT Reattach() override { return Controller().Attached ? DI_OK : DIERR_UNPLUGGED; }

    int n_;
};

class ScriptedDirectInput::Input : public IDirectInput8 {
public:
    explicit Input(ScriptedDirectInput& owner) : owner_(owner) { ++owner_.live_; }

    // There is no reference count: one Release destroys the object. The owner is reached before
    // the delete, as owner_ is gone after it. As with the devices, a planned failure doesn't stop
    // it.
    DWORD Release() override
    {
        owner_.Intercept("dinput.Release");
        --owner_.live_;
        delete this;
        return 0;
    }

    HRESULT CreateDevice(REFGUID instance, IDirectInputDevice8** device) override
    {
        // Looked up before the call is logged, because the pad's number is part of the logged
        // name. An unplugged pad is still found and named, but is refused below with
        // DIERR_DEVICENOTREG.
        const int pad = FindPad(instance);
        const std::string what = instance == GUID_SysKeyboard ? "keyboard"
            : instance == GUID_SysMouse                       ? "mouse"
            : pad >= 0                                        ? "pad" + std::to_string(pad)
                                                              : "unknown";
        // Cleared before anything can fail, so a caller never finds an old pointer after an error.
        if (device) *device = nullptr;
        if (const HRESULT result = owner_.Intercept("dinput.CreateDevice(" + what + ")"); result != DI_OK) return result;
        if (device == nullptr) return DIERR_INVALIDPARAM;
        if (instance == GUID_SysKeyboard)
            *device = new Keyboard(owner_);
        else if (instance == GUID_SysMouse)
            *device = new Mouse(owner_);
        else if (pad >= 0 && owner_.Controller(pad).Attached)
            *device = new Pad(owner_, pad);
        else
            return DIERR_DEVICENOTREG;
        return DI_OK;
    }

    HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACK callback, void* context, DWORD flags) override
    {
        if (const HRESULT result = owner_.Intercept("dinput.EnumDevices(" + std::to_string(flags) + ")"); result != DI_OK)
            return result;
        // Only game controllers can be listed, and a flag other than these two is refused rather
        // than ignored.
        if (callback == nullptr || deviceClass != DI8DEVCLASS_GAMECTRL
            || (flags & ~(DIEDFL_ATTACHEDONLY | DIEDFL_FORCEFEEDBACK)) != 0)
            return DIERR_INVALIDPARAM;
        // Taken once, so a controller added from inside the callback is not listed until the next
        // enumeration.
        const int count = owner_.ControllerCount();
        for (int n = 0; n < count; ++n) {
            const ScriptedController& pad = owner_.Controller(n);
            if (!pad.Attached || ((flags & DIEDFL_FORCEFEEDBACK) && !pad.ForceFeedback)) continue;
            DIDEVICEINSTANCE record;
            // The record is a local of this loop pass: a callback that needs it later has to copy
            // it.
            FillInstance(record, PadInstance(n), PadProduct(pad.ProductName), pad.ProductName);
            if (callback(&record, context) == DIENUM_STOP) break;
        }
        return DI_OK;
    }

private:
    int FindPad(REFGUID instance) const
    {
        for (int n = 0; n < owner_.ControllerCount(); ++n)
            if (PadInstance(n) == instance) return n;
        return -1;
    }

    ScriptedDirectInput& owner_;
};

HRESULT ScriptedDirectInput::DirectInput8Create(DWORD version, REFGUID iid, IDirectInput8** input)
{
    if (input) *input = nullptr;
    // A planned failure wins over the argument check, so it is returned even for arguments that
    // would be refused.
    if (const HRESULT result = Intercept("DirectInput8Create"); result != DI_OK) return result;
    if (input == nullptr || version != DIRECTINPUT_VERSION || iid != IID_IDirectInput8A) return DIERR_INVALIDPARAM;
    *input = new Input(*this);
    return DI_OK;
}

ScriptedController& ScriptedDirectInput::AddController(std::string productName, bool forceFeedback)
{
    // A deque keeps references to its elements valid when more are added at the end; a vector
    // would break the references callers hold.
    ScriptedController& pad = controllers_.emplace_back();
    pad.ProductName = std::move(productName);
    pad.ForceFeedback = forceFeedback;
    return pad;
}

void ScriptedDirectInput::Fail(const std::string& call, HRESULT code, int times)
{
    // Replaces an earlier plan for the same call, including what was left of its count. The name
    // must match the logged one exactly, argument included.
    failures_[call] = {code, times};
}

// With times 2 the first call lowers the count to 1, the second to 0, which removes the entry, and
// the third gets DI_OK. A count below 1 is never lowered, so that failure stays until it is
// cleared or replaced.
HRESULT ScriptedDirectInput::Intercept(const std::string& call)
{
    if (KeepCalls) Calls.push_back(call);
    const auto failure = failures_.find(call);
    if (failure == failures_.end()) return DI_OK;
    // Copied out first, as erasing the entry makes the iterator invalid.
    const HRESULT code = failure->second.Code;
    if (failure->second.Times > 0 && --failure->second.Times == 0) failures_.erase(failure);
    return code;
}

}  // namespace platform::headless
