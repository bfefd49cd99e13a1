/*
 * Turns button presses on attached game controllers into program keys through DirectInput. Find
 * opens the devices and notes which buttons are already down; Read polls them again and reports
 * the mapped buttons that went down since the state before, so a held button counts once. Until
 * Find has opened a device, Read returns an empty list.
 */
#include "platform/devices/controller_keys.h"

namespace platform {

namespace {

constexpr int StartButton = 7;

dinput::BOOL AddPad(const dinput::DIDEVICEINSTANCE* instance, void* context)
{
    static_cast<std::vector<dinput::GUID>*>(context)->push_back(instance->guidInstance);
    return dinput::DIENUM_CONTINUE;
}

std::optional<std::uint32_t> ButtonsDown(dinput::IDirectInputDevice8& device)
{
    device.Poll();
    dinput::DIJOYSTATE state{};
    if (device.GetDeviceState(sizeof state, &state) != dinput::DI_OK) {
        // Lost to the background or another program: taken again for the next read.
        device.Acquire();
        return std::nullopt;
    }
    std::uint32_t down = 0;
    for (int button = 0; button < 32; ++button)
        if ((state.rgbButtons[button] & 0x80) != 0) down |= 1u << button;
    return down;
}

}  // namespace

std::optional<ProgramKey> ControllerProgramKey(int button)
{
    if (button == StartButton) return ProgramKey::ControllerStart;
    return std::nullopt;
}

ControllerKeys::ControllerKeys(dinput::DirectInput& input, dinput::HWND window) : directInput_(input), window_(window)
{
}

ControllerKeys::~ControllerKeys()
{
    // The devices go before the DirectInput object that created them.
    Close();
    if (input_ != nullptr) input_->Release();
}

void ControllerKeys::Close()
{
    for (const Pad& pad : pads_) {
        pad.Device->Unacquire();
        pad.Device->Release();
    }
    pads_.clear();
}

void ControllerKeys::Find()
{
    Close();
    if (input_ == nullptr
        && directInput_.DirectInput8Create(dinput::DIRECTINPUT_VERSION, dinput::IID_IDirectInput8A, &input_) != dinput::DI_OK)
        input_ = nullptr;
    if (input_ == nullptr) return;
    std::vector<dinput::GUID> found;
    input_->EnumDevices(dinput::DI8DEVCLASS_GAMECTRL, AddPad, &found, dinput::DIEDFL_ATTACHEDONLY);
    for (const dinput::GUID& instance : found) {
        dinput::IDirectInputDevice8* device = nullptr;
        if (input_->CreateDevice(instance, &device) != dinput::DI_OK || device == nullptr) continue;
        // DirectInput refuses to acquire a device that has no data format, so this comes before
        // Acquire.
        if (device->SetDataFormat(&dinput::c_dfDIJoystick) != dinput::DI_OK
            || device->SetCooperativeLevel(window_, dinput::DISCL_NONEXCLUSIVE | dinput::DISCL_FOREGROUND) != dinput::DI_OK) {
            // Not yet in pads_, so Close would never release it.
            device->Release();
            continue;
        }
        device->Acquire();
        Pad pad{device, std::nullopt};
        pad.Buttons = ButtonsDown(*device);
        pads_.push_back(pad);
    }
}

std::vector<ProgramKey> ControllerKeys::Read()
{
    std::vector<ProgramKey> pressed;
    for (Pad& pad : pads_) {
        const std::optional<std::uint32_t> down = ButtonsDown(*pad.Device);
        // A press needs two known states in a row, so a button already held when the device comes
        // back is not taken for a new press.
        if (down && pad.Buttons) {
            // Down now and up before: 0x80 after 0x00 leaves 0x80, button 7; 0x80 after 0x80
            // leaves 0.
            const std::uint32_t wentDown = *down & ~*pad.Buttons;
            for (int button = 0; button < 32; ++button)
                if ((wentDown & (1u << button)) != 0)
                    if (const std::optional<ProgramKey> key = ControllerProgramKey(button)) pressed.push_back(*key);
        }
        pad.Buttons = down;
    }
    return pressed;
}

}  // namespace platform
