#pragma once

#include <string_view>

#include "platform/system.h"
#include "replay/script.h"

namespace replay {

// Each key of a script: its token, and the virtual key it holds down. The game reads its keys
// only through the system's key state (GetKeyState), never from the joystick component's keyboard
// device, so that is all a script sets. A recording lists them in this order.
struct ScriptKey {
    std::string_view Name;
    bool FrameInput::*Held;
    int VirtualKey;
};

inline constexpr ScriptKey ScriptKeys[] = {
    {"left", &FrameInput::Left, platform::VK_LEFT},
    {"right", &FrameInput::Right, platform::VK_RIGHT},
    {"up", &FrameInput::Up, platform::VK_UP},
    {"down", &FrameInput::Down, platform::VK_DOWN},
    {"z", &FrameInput::Z, platform::VK_Z},
    {"x", &FrameInput::X, platform::VK_X},
    {"a", &FrameInput::A, platform::VK_A},
    {"s", &FrameInput::S, platform::VK_S},
};

// The name of the controller a script that uses one attaches, in the runner and in the window
// alike.
inline constexpr const char* ScriptPadName = "Replay Pad";

}  // namespace replay
