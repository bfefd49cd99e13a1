#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/dinput.h"

namespace platform::headless {

// A game controller that tests and the replay runner plug in and move.
struct ScriptedController {
    enum Axis { X, Y, Z, RX, RY, RZ, Slider0, Slider1 };

    std::string ProductName;
    bool ForceFeedback = false;
    bool Attached = true;
    // What it has, counted from the first axis, button and hat; a device takes its shape when
    // it is created.
    int AxisCount = 8;
    int ButtonCount = 32;
    int HatCount = 4;

    // Positions from -32768 to 32767, by Axis.
    std::array<std::int32_t, 8> Axes{};
    // Bit n set = button n down.
    std::uint32_t Buttons = 0;
    // Hundredths of degrees clockwise from north, or centred.
    std::array<std::uint32_t, 4> Hats{dinput::POV_CENTERED, dinput::POV_CENTERED, dinput::POV_CENTERED,
                                      dinput::POV_CENTERED};
};

// The device layer of the headless platform: a keyboard, a mouse and controllers that are
// whatever the test says, every call logged, and any call made to fail.
//
// Calls are named "<object>.<call>", the object being "dinput" (the input object), "keyboard",
// "mouse" or "pad<n>" (the n-th controller added, from 0); DirectInput8Create is named alone.
// Some names carry their argument: "dinput.CreateDevice(keyboard)" (or mouse, pad<n>, unknown),
// "dinput.EnumDevices(<flags>)", "<object>.SetCooperativeLevel(<flags>)" and
// "<object>.SetProperty(<offset>)", numbers in decimal.
class ScriptedDirectInput : public dinput::DirectInput {
public:
    dinput::HRESULT DirectInput8Create(dinput::DWORD version, dinput::REFGUID iid, dinput::IDirectInput8** input) override;

    // The keyboard's state by scan code: 0x80 down, 0 up.
    std::array<std::uint8_t, 256> Keys{};
    void SetKey(std::uint8_t scanCode, bool down) { Keys[scanCode] = down ? 0x80 : 0; }

    // The mouse: motion since the last read (each read clears it) and buttons (bit n = button n).
    std::int32_t MouseX = 0;
    std::int32_t MouseY = 0;
    std::int32_t MouseZ = 0;
    std::uint8_t MouseButtons = 0;

    // False while the owner window is in the background: foreground devices lose acquisition.
    bool WindowActive = true;

    // Plugs in a controller with every object; it is "pad<n>" for n = the controllers added
    // before it. The reference stays valid.
    ScriptedController& AddController(std::string productName, bool forceFeedback);
    ScriptedController& Controller(int n) { return controllers_.at(n); }
    int ControllerCount() const { return static_cast<int>(controllers_.size()); }

    // Makes the named call return code instead of doing its work: the next `times` times, or
    // from now on when times is below 1.
    void Fail(const std::string& call, dinput::HRESULT code, int times = -1);
    void ClearFailures() { failures_.clear(); }

    // Every call made, by name, oldest first, while KeepCalls is set. A long run turns it off:
    // the controller's reads alone add two calls a frame.
    std::vector<std::string> Calls;
    bool KeepCalls = true;
    // Input objects and devices created and not yet released.
    int LiveObjects() const { return live_; }

private:
    class Input;
    class Keyboard;
    class Mouse;
    class Pad;
    class ScriptedDevice;

    struct Failure {
        dinput::HRESULT Code;
        int Times;  // below 1: every time
    };

    // Logs the call; the failure it was told to return, or DI_OK to go on.
    dinput::HRESULT Intercept(const std::string& call);

    std::deque<ScriptedController> controllers_;
    std::map<std::string, Failure> failures_;
    int live_ = 0;
};

}  // namespace platform::headless
