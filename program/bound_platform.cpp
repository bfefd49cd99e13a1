/*
 * Puts the player's key bindings, controller button order and game speed between the game and the
 * devices. The platform and its wrappers share one Binding: Rebind writes it, while the key reader
 * and the controller wrappers hold it as const and look it up at each read. Key queries go through
 * BoundKeys to the paced clock's system; controllers are wrapped as they are created, and their
 * button states rearranged after each successful read.
 */
#include "program/bound_platform.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/devices/relays.h"

namespace program {

using namespace dinput;

namespace {

// The sign bit of the 16-bit state, so the test below holds for negative states.
constexpr std::int16_t KeyDown = static_cast<std::int16_t>(0x8000);

class BoundKeys : public platform::SystemRelay {
public:
    BoundKeys(platform::System& system, std::shared_ptr<const Binding> binding)
        : SystemRelay(system), binding_(std::move(binding))
    {
    }

    // A key held down answers for its game key; else the first key's state (its toggle).
    std::int16_t GetKeyState(int virtualKey) override
    {
        // The position in GameKeys is also the index into the binding's Keys, so both must keep
        // the same order.
        const auto game = std::find(GameKeys.begin(), GameKeys.end(), virtualKey);
        if (game == GameKeys.end()) return Relayed().GetKeyState(virtualKey);
        const Bindings& keys = binding_->Keys[static_cast<std::size_t>(game - GameKeys.begin())];
        // Stays 0 when no key is bound. With two keys reading 1 and 0, both up, the answer is 1,
        // the first key's; if the second is held, its negative state is returned instead.
        std::int16_t first = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::int16_t state = Relayed().GetKeyState(keys[i]);
            if ((state & KeyDown) != 0) return state;
            if (i == 0) first = state;
        }
        return first;
    }

private:
    std::shared_ptr<const Binding> binding_;
};

// A game controller whose buttons come in the player's order.
class BoundPad : public IDirectInputDevice8 {
public:
    BoundPad(IDirectInputDevice8* device, std::shared_ptr<const Binding> binding)
        : device_(device), binding_(std::move(binding))
    {
    }

    DWORD Release() override
    {
        // There is no reference count here: one Release gives up the wrapped device and destroys
        // the wrapper, so it must not be used afterwards.
        device_->Release();
        delete this;
        return 0;
    }
    HRESULT SetDataFormat(const DIDATAFORMAT* format) override
    {
        const HRESULT result = device_->SetDataFormat(format);
        // The format is recognised by its address, not its contents; a failed call leaves the
        // earlier answer standing.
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
        if (result != DI_OK || !joystickFormat_ || size != sizeof(DIJOYSTATE) || data == nullptr) return result;
        auto& joystick = *static_cast<DIJOYSTATE*>(data);
        // A copy is needed because the loop overwrites rgbButtons while later places may still
        // read earlier buttons. A place with several sources takes the highest value, one with
        // none reads 0.
        std::array<std::uint8_t, ControllerButtons> pressed;
        std::copy(std::begin(joystick.rgbButtons), std::end(joystick.rgbButtons), pressed.begin());
        for (std::size_t button = 0; button < ControllerButtons; ++button) {
            std::uint8_t value = 0;
            for (const int source : binding_->Buttons[button]) value = std::max(value, pressed[source]);
            joystick.rgbButtons[button] = value;
        }
        return result;
    }

private:
    ~BoundPad() override = default;

    IDirectInputDevice8* device_;
    std::shared_ptr<const Binding> binding_;
    bool joystickFormat_ = false;
};

class BoundInputObject : public IDirectInput8 {
public:
    BoundInputObject(IDirectInput8* input, std::shared_ptr<const Binding> binding)
        : input_(input), binding_(std::move(binding))
    {
    }

    DWORD Release() override
    {
        input_->Release();
        delete this;
        return 0;
    }
    HRESULT CreateDevice(REFGUID instance, IDirectInputDevice8** device) override
    {
        const HRESULT result = input_->CreateDevice(instance, device);
        // The wrapper takes over the caller's reference to the device; other devices are handed
        // out as they are.
        if (result == DI_OK && device != nullptr && *device != nullptr && platform::IsController(instance))
            *device = new BoundPad(*device, binding_);
        return result;
    }
    HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACK callback, void* context, DWORD flags) override
    {
        return input_->EnumDevices(deviceClass, callback, context, flags);
    }

private:
    ~BoundInputObject() override = default;

    IDirectInput8* input_;
    std::shared_ptr<const Binding> binding_;
};

}  // namespace

// Lists the physical buttons feeding each place. With two game buttons bound to 5 and 1, place 0
// gets 5, place 1 gets 1, and unbound button 0 moves to place 5. Button numbers must be below
// ControllerButtons, as they index the arrays unchecked.
std::array<Bindings, ControllerButtons> ButtonSources(const std::array<Bindings, GameButtonCount>& buttons)
{
    std::array<Bindings, ControllerButtons> sources;
    std::array<bool, ControllerButtons> bound{};
    for (std::size_t place = 0; place < GameButtonCount; ++place) {
        sources[place] = buttons[place];
        for (const int button : buttons[place]) bound[static_cast<std::size_t>(button)] = true;
    }
    // The unbound buttons whose own places the game's buttons hold go to the places of bound ones.
    std::size_t free = GameButtonCount;
    for (std::size_t button = 0; button < ControllerButtons; ++button) {
        if (bound[button]) continue;
        if (button >= GameButtonCount) {
            sources[button] = {static_cast<int>(button)};
            continue;
        }
        while (free < ControllerButtons && !bound[free]) ++free;
        // When no bound button's place is left, the unbound button feeds nothing. A bound place
        // left unfilled stays empty, so its button does not act twice.
        if (free < ControllerButtons) sources[free++] = {static_cast<int>(button)};
    }
    return sources;
}

BoundPlatform::BoundPlatform(platform::Platform& devices, const Settings& settings)
    : devices_(devices), clock_(std::make_unique<PacedClock>(devices.Sys())), binding_(std::make_shared<Binding>()),
      keys_(std::make_unique<BoundKeys>(*clock_, binding_)),
      input_(std::make_unique<platform::WrappedDirectInput>(
          devices.DInput(), [binding = std::shared_ptr<const Binding>(binding_)](IDirectInput8* input) {
              return new BoundInputObject(input, binding);
          }))
{
    Rebind(settings);
}

BoundPlatform::~BoundPlatform() = default;

void BoundPlatform::Rebind(const Settings& settings)
{
    // Changed in place, not replaced, so controllers already created follow the new binding at
    // their next read.
    binding_->Keys = settings.Keys;
    binding_->Buttons = ButtonSources(settings.Buttons);
    clock_->SetSpeed(settings.Speed);
}

}  // namespace program
