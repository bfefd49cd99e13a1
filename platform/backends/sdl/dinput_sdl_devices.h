#pragma once

#include <string>
#include <vector>

#include <SDL.h>

#include "platform/dinput.h"
#include "platform/devices/dinput_device.h"

// The devices behind SdlDirectInput.
namespace platform::sdl {

// Whether the window (an SDL_Window*) has the keyboard focus.
bool WindowHasFocus(dinput::HWND window);

class SdlKeyboard : public dinput::Device {
public:
    SdlKeyboard() : Device(dinput::KeyboardShape()) {}

private:
    bool Read(dinput::DeviceValues& values) override;
    bool WindowActive(dinput::HWND window) override { return WindowHasFocus(window); }
};

class SdlMouse : public dinput::Device {
public:
    SdlMouse() : Device(dinput::MouseShape()) {}

private:
    bool Read(dinput::DeviceValues& values) override;
    bool WindowActive(dinput::HWND window) override { return WindowHasFocus(window); }
};

// One attached joystick as the device layer names it.
struct SdlPadInfo {
    int DeviceIndex;
    SDL_JoystickGUID Guid;
    std::string Name;
    bool IsController;       // a game controller SDL knows the layout of
    dinput::GUID Instance;   // SDL's GUID with the controller's number among its equals
    dinput::GUID Product;    // SDL's GUID
};

// Every attached joystick, in SDL's device order.
std::vector<SdlPadInfo> AttachedPads();
bool HasForceFeedback(int deviceIndex);

class SdlPad : public dinput::Device {
public:
    // Opens the joystick; nullptr when SDL cannot.
    static SdlPad* Open(const SdlPadInfo& info, std::vector<SDL_JoystickID>& claimed);
    ~SdlPad() override;

private:
    // What the device has; a raw joystick's axes beyond the eighth are left out.
    struct Counts {
        int Axes;
        int Buttons;
        int Hats;
    };

    SdlPad(const SdlPadInfo& info, Counts counts, SDL_Joystick* joystick, SDL_GameController* controller,
           std::vector<SDL_JoystickID>& claimed);

    bool Read(dinput::DeviceValues& values) override;
    dinput::HRESULT Reattach() override;
    bool WindowActive(dinput::HWND window) override { return WindowHasFocus(window); }
    void Refresh() override { SDL_JoystickUpdate(); }

    void ReadController(dinput::DeviceValues& values) const;
    void ReadJoystick(dinput::DeviceValues& values) const;
    void Take(SDL_Joystick* joystick, SDL_GameController* controller);
    void Close();

    SDL_JoystickGUID guid_;
    std::string name_;
    bool isController_;
    Counts counts_;
    SDL_Joystick* joystick_ = nullptr;
    SDL_GameController* controller_ = nullptr;  // set for a game controller; owns joystick_
    std::vector<SDL_JoystickID>& claimed_;
};

}  // namespace platform::sdl
