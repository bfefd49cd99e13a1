#pragma once

#include <vector>

#include <SDL.h>

#include "platform/dinput.h"

namespace platform::sdl {

// The device layer on SDL: the system keyboard (by key position), the system mouse (motion and
// buttons) and every joystick and game controller SDL sees.
//
// Controllers: a known game controller reports its left stick as X and Y with the d-pad folded
// in (and the d-pad as hat 0 too), the left trigger as Z, the right stick as RX and RY, the right
// trigger as RZ, and the buttons south, east, west, north, left and right shoulder, back, start,
// left and right stick; any other joystick reports its raw axes (X, Y, Z, RX, RY, RZ, slider 0,
// slider 1), buttons and hats. A controller with rumble or haptics counts as force feedback.
// An unplugged controller fails its reads; the same controller (same SDL GUID and name) plugged
// in again is taken up by the next successful Acquire.
//
// Updates: Poll brings SDL's joystick state up to date, so a controller read after Poll is
// current with or without an event loop. The keyboard and the mouse rely on the application's
// loop, which updates their state as it handles SDL's events.
//
// A foreground device is acquired only while its window has the keyboard focus.
class SdlDirectInput : public dinput::DirectInput {
public:
    // Starts SDL's joystick and game-controller parts (they need no display); raises Error when
    // they cannot start.
    SdlDirectInput();
    ~SdlDirectInput() override;
    SdlDirectInput(const SdlDirectInput&) = delete;
    SdlDirectInput& operator=(const SdlDirectInput&) = delete;

    dinput::HRESULT DirectInput8Create(dinput::DWORD version, dinput::REFGUID iid, dinput::IDirectInput8** input) override;

private:
    class Input;

    // The SDL joysticks that open controller devices hold, so that a controller plugged in again
    // goes to one device only.
    std::vector<SDL_JoystickID> claimed_;
};

}  // namespace platform::sdl
