#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/dinput.h"
#include "platform/program_layer.h"

namespace platform {

// The program's key on a controller's button, numbered as DirectInput numbers an XInput pad's
// (A, B, X, Y, the shoulders, Back, Start, the sticks): Start, the eighth, pauses. Back, the
// seventh, is none: live play reads it as held, for the rewind, as the game reads its buttons.
std::optional<ProgramKey> ControllerProgramKey(int button);

// The program's keys on every attached controller, for a window system that sends no message
// when a controller's button goes down (DirectInput is read, not told). Each Read reports the
// buttons that went down since the last one. The controllers are opened beside the game's own
// reading of them (non-exclusive) and read while the window is in the foreground, as its keys are.
class ControllerKeys {
public:
    // Nothing is opened until Find.
    ControllerKeys(dinput::DirectInput& input, dinput::HWND window);
    ~ControllerKeys();
    ControllerKeys(const ControllerKeys&) = delete;
    ControllerKeys& operator=(const ControllerKeys&) = delete;

    // Opens the attached controllers afresh (one was plugged in or out).
    void Find();
    // Whether any controller is open: without one there is nothing to read.
    bool Watching() const { return !pads_.empty(); }
    // The program keys whose buttons went down since the last read, in the controllers' order. A
    // button already down when its controller was opened, or when it could last not be read (the
    // window in the background, the controller unplugged), is no press until it goes up.
    std::vector<ProgramKey> Read();

private:
    struct Pad {
        dinput::IDirectInputDevice8* Device;
        std::optional<std::uint32_t> Buttons;  // bit n: button n down at the last read; none: unknown
    };

    void Close();

    dinput::DirectInput& directInput_;
    dinput::HWND window_;
    dinput::IDirectInput8* input_ = nullptr;
    std::vector<Pad> pads_;
};

}  // namespace platform
