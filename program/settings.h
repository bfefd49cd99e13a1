#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/system.h"

namespace program {

// The game's keys a player may move to other keys, in the order a settings file lists them:
// the arrows, then Z (fire, button 0), X (jump, button 1), A (button 2) and S (button 3).
constexpr std::size_t GameKeyCount = 8;
constexpr std::array<int, GameKeyCount> GameKeys = {platform::VK_LEFT, platform::VK_UP, platform::VK_RIGHT,
                                                    platform::VK_DOWN, platform::VK_Z,  platform::VK_X,
                                                    platform::VK_A,    platform::VK_S};
// The controller buttons the game acts on: button 0 fires, button 1 jumps.
constexpr std::size_t GameButtonCount = 2;
constexpr int ControllerButtons = 32;
// A settings file is a few hundred bytes; anything much larger is not one.
constexpr std::size_t MaxSettingsSize = 64 * 1024;
// The client size a settings file may ask for, on each side.
constexpr int MaxClientSide = 8192;

// What stays between runs: the window's last size and the player's keys and buttons.
struct Settings {
    int ClientWidth = platform::SceneWidth;
    int ClientHeight = platform::SceneHeight;
    bool Fullscreen = false;
    // The key each game key reads (the virtual key of GameKeys at the same place).
    std::array<int, GameKeyCount> Keys = GameKeys;
    // The controller button each game button reads.
    std::array<int, GameButtonCount> Buttons = {0, 1};

    bool operator==(const Settings&) const = default;
};

struct SettingsReading {
    Settings Values;
    // One line per problem, "line N: what is wrong" or what is wrong with the whole text; a
    // problem's setting keeps its default.
    std::vector<std::string> Complaints;
    // The text is no settings file at all (binary, too long): it must not be written over.
    bool Foreign = false;
};

// Reads a settings file's text leniently: whatever it cannot use is named and left at its default.
SettingsReading ReadSettings(std::string_view text);
// The whole file for settings, which ReadSettings reads back as they are.
std::string SettingsText(const Settings& settings);

}  // namespace program
