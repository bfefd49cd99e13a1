#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "program/settings.h"

namespace program {

// The devices with the player's keys and buttons: each of the game's keys reads the key it was
// given to, its fire and jump buttons read the controller buttons given to them. It sits below
// the recorder, so a recording keeps what the game read and plays the same with other bindings.
class BoundPlatform : public platform::Platform {
public:
    BoundPlatform(platform::Platform& devices, const Settings& settings);
    ~BoundPlatform() override;

    platform::Application& App() override { return devices_.App(); }
    platform::System& Sys() override { return *keys_; }
    dinput::DirectInput& DInput() override { return *input_; }
    std::unique_ptr<platform::Display> CreateDisplay(const std::string& name) override
    {
        return devices_.CreateDisplay(name);
    }

private:
    platform::Platform& devices_;
    std::unique_ptr<platform::System> keys_;
    std::unique_ptr<dinput::DirectInput> input_;
};

// Where each button of the game's controller state comes from: the game's button i reads the
// device's button ButtonOrder(buttons)[i]. The bound buttons take the game's places and the
// buttons they put out take theirs, so every device button still reaches one place.
std::array<int, ControllerButtons> ButtonOrder(const std::array<int, GameButtonCount>& buttons);

}  // namespace program
