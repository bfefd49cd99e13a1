#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dinput.h"
#include "platform/system.h"
#include "replay/script.h"

namespace replay {

// Each key of a script: its token, and how the system's key state and the keyboard device name
// it. A recording lists them in this order.
struct ScriptKey {
    std::string_view Name;
    bool FrameInput::*Held;
    int VirtualKey;
    std::uint8_t ScanCode;
};

inline constexpr ScriptKey ScriptKeys[] = {
    {"left", &FrameInput::Left, platform::VK_LEFT, dinput::DIK_LEFT},
    {"right", &FrameInput::Right, platform::VK_RIGHT, dinput::DIK_RIGHT},
    {"up", &FrameInput::Up, platform::VK_UP, dinput::DIK_UP},
    {"down", &FrameInput::Down, platform::VK_DOWN, dinput::DIK_DOWN},
    {"z", &FrameInput::Z, platform::VK_Z, dinput::DIK_Z},
    {"x", &FrameInput::X, platform::VK_X, dinput::DIK_X},
    {"a", &FrameInput::A, platform::VK_A, dinput::DIK_A},
    {"s", &FrameInput::S, platform::VK_S, dinput::DIK_S},
};

// The name of the controller a script that uses one attaches, in the runner and in the window
// alike.
inline constexpr const char* ScriptPadName = "Replay Pad";

}  // namespace replay
