#pragma once

#include <vector>

#include "platform/dinput.h"
#include "platform/backends/web/web_input.h"

namespace platform::web {

// The device layer in the browser: the page's keyboard (by key position) and mouse over the
// scene, and the browser's gamepads (Gamepad API) as game controllers, the first one the
// browser lists being controller 1. A gamepad with a vibration actuator counts as force
// feedback. A gamepad that goes away fails its reads; the same gamepad (same id text) coming back
// is taken up by the next successful Acquire. A foreground device reads only while the scene has
// the focus.
class WebDirectInput : public dinput::DirectInput {
public:
    explicit WebDirectInput(WebInput& input) : input_(input) {}

    dinput::HRESULT DirectInput8Create(dinput::DWORD version, dinput::REFGUID iid, dinput::IDirectInput8** input) override;

private:
    class Input;

    WebInput& input_;
    // The gamepad slots that open controller devices hold.
    std::vector<int> claimed_;
};

// The first controller's lowest button held now, numbered as its game controller device numbers
// them (what the settings' [controller] lines name); -1 for none or no controller.
int HeldPadButton();

}  // namespace platform::web
