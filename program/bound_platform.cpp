/*
 * Lays the player's key and button choices over another platform's devices, so the game goes on
 * asking for its own fixed keys and buttons. Keys are translated before the question is passed on,
 * buttons after the answer comes back. For the buttons, BoundPlatform wraps each DirectInput
 * object in a BoundInputObject, which wraps each controller it creates in a BoundPad.
 */
#include "program/bound_platform.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/devices/relays.h"

namespace program {

using namespace dinput;

namespace {

class BoundKeys : public platform::SystemRelay {
public:
    BoundKeys(platform::System& system, const std::array<int, GameKeyCount>& keys) : SystemRelay(system), keys_(keys) {}

    std::int16_t GetKeyState(int virtualKey) override
    {
        // GameKeys and keys_ run in parallel: the code found at place 2 of GameKeys is answered
        // with the state of keys_[2]. The chosen key goes straight to the wrapped system, so it is
        // not translated a second time even if it is a game key too.
        const auto game = std::find(GameKeys.begin(), GameKeys.end(), virtualKey);
        if (game == GameKeys.end()) return Relayed().GetKeyState(virtualKey);
        return Relayed().GetKeyState(keys_[static_cast<std::size_t>(game - GameKeys.begin())]);
    }

private:
    std::array<int, GameKeyCount> keys_;
};

// A game controller whose buttons come in the player's order.
class BoundPad : public IDirectInputDevice8 {
public:
    BoundPad(IDirectInputDevice8* device, const std::array<int, ControllerButtons>& order) : device_(device), order_(order) {}

    // The wrapper owns the device it was given and releases it before deleting itself.
    DWORD Release() override
    {
        device_->Release();
        delete this;
        return 0;
    }
    HRESULT SetDataFormat(const DIDATAFORMAT* format) override
    {
        const HRESULT result = device_->SetDataFormat(format);
        // The format is recognised by its address, and a refused format leaves the earlier setting
        // in force.
        if (result == DI_OK) joystickFormat_ = format == &c_dfDIJoystick;
        return result;
    }
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override { return device_->SetCooperativeLevel(window, flags); }
    HRESULT SetProperty(REFGUID property, const DIPROPHEADER* header) override
    {
        return device_->SetProperty(property, header);
    }
    HRESULT Acquire() override { return device_->Acquire(); }
    HRESULT Unacquire() override { return device_->Unacquire(); }
    HRESULT Poll() override { return device_->Poll(); }

    HRESULT GetDeviceState(DWORD size, void* data) override
    {
        const HRESULT result = device_->GetDeviceState(size, data);
        // The buttons can be reordered only after a successful read in the DIJOYSTATE layout; any
        // other result goes back untouched.
        if (result != DI_OK || !joystickFormat_ || size != sizeof(DIJOYSTATE) || data == nullptr) return result;
        auto& joystick = *static_cast<DIJOYSTATE*>(data);
        // The loop overwrites the array it would read from, so it needs this copy: with an order
        // starting 1, 0, the first write would lose button 0 before place 1 takes it.
        std::array<std::uint8_t, ControllerButtons> pressed;
        std::copy(std::begin(joystick.rgbButtons), std::end(joystick.rgbButtons), pressed.begin());
        for (int button = 0; button < ControllerButtons; ++button) joystick.rgbButtons[button] = pressed[order_[button]];
        return result;
    }

private:
    ~BoundPad() override = default;

    IDirectInputDevice8* device_;
    std::array<int, ControllerButtons> order_;
    bool joystickFormat_ = false;
};

class BoundInputObject : public IDirectInput8 {
public:
    BoundInputObject(IDirectInput8* input, const std::array<int, ControllerButtons>& order) : input_(input), order_(order) {}

    DWORD Release() override
    {
        input_->Release();
        delete this;
        return 0;
    }
    HRESULT CreateDevice(REFGUID instance, IDirectInputDevice8** device) override
    {
        const HRESULT result = input_->CreateDevice(instance, device);
        // From here the BoundPad owns the device, and the caller's one Release ends both.
        if (result == DI_OK && device != nullptr && *device != nullptr && platform::IsController(instance))
            *device = new BoundPad(*device, order_);
        return result;
    }
    HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACK callback, void* context, DWORD flags) override
    {
        return input_->EnumDevices(deviceClass, callback, context, flags);
    }

private:
    ~BoundInputObject() override = default;

    IDirectInput8* input_;
    std::array<int, ControllerButtons> order_;
};

}  // namespace

// The result is a permutation: order[place] is the controller's button that the game sees at that
// place. Each choice must lie between 0 and ControllerButtons - 1.
std::array<int, ControllerButtons> ButtonOrder(const std::array<int, GameButtonCount>& buttons)
{
    std::array<int, ControllerButtons> order;
    std::iota(order.begin(), order.end(), 0);
    // Swapping sends the displaced button to where the chosen one was, so none is lost or doubled.
    // Choices 2, 0 turn 0, 1, 2, 3 into 2, 1, 0, 3 and then into 2, 0, 1, 3.
    for (std::size_t place = 0; place < GameButtonCount; ++place)
        std::swap(order[place], *std::find(order.begin(), order.end(), buttons[place]));
    return order;
}

// The button order is worked out once and kept in the lambda, so later changes to settings do not
// reach it.
BoundPlatform::BoundPlatform(platform::Platform& devices, const Settings& settings)
    : devices_(devices), keys_(std::make_unique<BoundKeys>(devices.Sys(), settings.Keys)),
      input_(std::make_unique<platform::WrappedDirectInput>(
          devices.DInput(), [order = ButtonOrder(settings.Buttons)](IDirectInput8* input) {
              return new BoundInputObject(input, order);
          }))
{
}

BoundPlatform::~BoundPlatform() = default;

}  // namespace program
