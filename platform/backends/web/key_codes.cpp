#include "platform/backends/web/key_codes.h"

#include <array>
#include <utility>

#include "platform/dinput.h"
#include "platform/system.h"

namespace platform::web {

using namespace dinput;

namespace {

constexpr std::array<std::pair<std::string_view, std::uint8_t>, 31> KeyPositions{{
    {"Escape", DIK_ESCAPE},   {"Backspace", DIK_BACK},   {"Digit1", DIK_1},        {"Digit2", DIK_2},         {"Digit3", DIK_3},
    {"Digit4", DIK_4},        {"Digit5", DIK_5},        {"Digit6", DIK_6},         {"Digit7", DIK_7},
    {"Digit8", DIK_8},        {"Digit9", DIK_9},        {"Digit0", DIK_0},         {"KeyA", DIK_A},
    {"KeyS", DIK_S},          {"KeyD", DIK_D},          {"KeyZ", DIK_Z},           {"KeyX", DIK_X},
    {"KeyC", DIK_C},          {"Space", DIK_SPACE},     {"Numpad7", DIK_NUMPAD7},  {"Numpad8", DIK_NUMPAD8},
    {"Numpad9", DIK_NUMPAD9}, {"Numpad4", DIK_NUMPAD4}, {"Numpad6", DIK_NUMPAD6},  {"Numpad1", DIK_NUMPAD1},
    {"Numpad2", DIK_NUMPAD2}, {"Numpad3", DIK_NUMPAD3}, {"ArrowUp", DIK_UP},       {"ArrowLeft", DIK_LEFT},
    {"ArrowRight", DIK_RIGHT}, {"ArrowDown", DIK_DOWN},
}};

// The game's keys, and Backspace, which rewinds live play.
constexpr std::array<std::pair<int, std::uint8_t>, 9> VirtualKeys{{
    {VK_LEFT, DIK_LEFT}, {VK_UP, DIK_UP}, {VK_RIGHT, DIK_RIGHT}, {VK_DOWN, DIK_DOWN}, {VK_A, DIK_A},
    {VK_S, DIK_S},       {VK_X, DIK_X},   {VK_Z, DIK_Z},         {VK_BACK, DIK_BACK},
}};

constexpr std::array<std::pair<std::string_view, ProgramKey>, 17> ProgramKeys{{
    {" ", ProgramKey::Space},  {".", ProgramKey::Period}, {",", ProgramKey::Comma}, {"[", ProgramKey::LeftBracket},
    {"]", ProgramKey::RightBracket}, {"Home", ProgramKey::Home}, {"p", ProgramKey::P}, {"P", ProgramKey::P},
    {"Pause", ProgramKey::Pause}, {"?", ProgramKey::Question}, {"F1", ProgramKey::F1}, {"F3", ProgramKey::F3},
    {"F5", ProgramKey::F5}, {"F6", ProgramKey::F6}, {"F7", ProgramKey::F7}, {"F8", ProgramKey::F8},
    {"F9", ProgramKey::F9},
}};

}  // namespace

std::optional<ProgramKey> ProgramKeyOf(std::string_view key, bool withModifier)
{
    if (withModifier) return std::nullopt;
    for (const auto& [name, programKey] : ProgramKeys)
        if (name == key) return programKey;
    return std::nullopt;
}

std::optional<std::uint8_t> ScanCodeOf(std::string_view code)
{
    for (const auto& [name, scanCode] : KeyPositions)
        if (name == code) return scanCode;
    return std::nullopt;
}

std::optional<std::uint8_t> ScanCodeOfVirtualKey(int virtualKey)
{
    for (const auto& [key, scanCode] : VirtualKeys)
        if (key == virtualKey) return scanCode;
    return std::nullopt;
}

}  // namespace platform::web
