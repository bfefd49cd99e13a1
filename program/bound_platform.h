#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "program/paced_clock.h"
#include "program/settings.h"

namespace program {

// What the game's keys and buttons read, changed at once when the player sets new keys.
struct Binding {
    std::array<Bindings, GameKeyCount> Keys;
    std::array<Bindings, ControllerButtons> Buttons;  // by the game's button: the device's it reads
};

// The devices with the player's keys and buttons: each of the game's keys reads the keys it was
// given (any of them down is the game's key down), its fire and jump buttons read the controller
// buttons given to them; the game's clock runs at the player's speed. It sits below the recorder, so a recording keeps what the game read and
// plays the same with other bindings.
class BoundPlatform : public platform::Platform {
public:
    BoundPlatform(platform::Platform& devices, const Settings& settings);
    ~BoundPlatform() override;

    // The settings' keys and buttons from the next read of the devices on, and their speed from
    // now on.
    void Rebind(const Settings& settings);

    platform::Application& App() override { return devices_.App(); }
    platform::System& Sys() override { return *keys_; }
    dinput::DirectInput& DInput() override { return *input_; }
    std::unique_ptr<platform::Display> CreateDisplay(const std::string& name) override
    {
        return devices_.CreateDisplay(name);
    }

private:
    platform::Platform& devices_;
    std::unique_ptr<PacedClock> clock_;
    std::shared_ptr<Binding> binding_;
    std::unique_ptr<platform::System> keys_;
    std::unique_ptr<dinput::DirectInput> input_;
};

// Where each button of the game's controller state comes from: the game's button i reads the
// device's buttons ButtonSources(buttons)[i]. The bound buttons take the game's places; every
// other device button keeps its own place where that is free and takes a free one else, so each
// device button still reaches one place.
std::array<Bindings, ControllerButtons> ButtonSources(const std::array<Bindings, GameButtonCount>& buttons);

}  // namespace program
