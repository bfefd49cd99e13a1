#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"
#include "platform/system.h"
#include "sound/SoundTable.h"

namespace program {

// The game's keys a player may move to other keys, in the order a settings file lists them:
// the arrows, then Z (fire, button 0), X (jump, button 1), A (button 2) and S (button 3).
constexpr std::size_t GameKeyCount = 8;
constexpr std::array<int, GameKeyCount> GameKeys = {platform::VK_LEFT, platform::VK_UP, platform::VK_RIGHT,
                                                    platform::VK_DOWN, platform::VK_Z,  platform::VK_X,
                                                    platform::VK_A,    platform::VK_S};
// The settings' names of the game keys, in that order.
constexpr std::array<const char*, GameKeyCount> KeySettings = {"left", "up",   "right",   "down",
                                                               "fire", "jump", "button2", "button3"};
// The game keys the game acts on: button2 and button3 are read but do nothing yet.
constexpr std::size_t UsedGameKeys = 6;
// The controller buttons the game acts on: button 0 fires, button 1 jumps.
constexpr std::size_t GameButtonCount = 2;
constexpr std::array<const char*, GameButtonCount> ButtonSettings = {"fire", "jump"};
constexpr int ControllerButtons = 32;
// A settings file is a few hundred bytes; anything much larger is not one.
constexpr std::size_t MaxSettingsSize = 64 * 1024;
// The client size a settings file may ask for, on each side.
constexpr int MaxClientSide = 8192;
// The speeds a player may slow the game to, in percent of its own.
constexpr std::array<int, 6> Speeds = {100, 90, 80, 70, 60, 50};

// The keys the window program keeps for itself, never given to a game key: P pauses, M turns
// the sound off and on.
constexpr std::array<int, 2> ProgramKeys = {'P', 'M'};

// How a window that is not the scene's whole multiple shows it: stretched over the client
// area, or at the largest whole factor that fits, centred on black.
enum class Scaling { Stretch, Whole };

using Bindings = std::vector<int>;

// What stays between runs: the window's last size and how it shows the scene, the game's pace,
// the player's keys and buttons, and the sound.
struct Settings {
    int ClientWidth = platform::SceneWidth;
    int ClientHeight = platform::SceneHeight;
    bool Fullscreen = false;
    Scaling WindowScaling = Scaling::Stretch;
    int Speed = 100;
    bool PauseWhenUnfocused = false;
    // Live play's input display and clock (F3).
    bool InputDisplay = false;
    // The keys each game key reads (the virtual key of GameKeys at the same place), any of them
    // pressed being the game key pressed; none for a game key the player took all keys from.
    std::array<Bindings, GameKeyCount> Keys = DefaultKeys();
    // The controller buttons each game button reads.
    std::array<Bindings, GameButtonCount> Buttons = {Bindings{0}, Bindings{1}};
    // 0 to 100.
    int Volume = sound::DefaultVolume;
    bool Mute = false;

    bool operator==(const Settings&) const = default;

    static std::array<Bindings, GameKeyCount> DefaultKeys()
    {
        std::array<Bindings, GameKeyCount> keys;
        for (std::size_t i = 0; i < GameKeyCount; ++i) keys[i] = {GameKeys[i]};
        return keys;
    }
};

struct SettingsReading {
    Settings Values;
    // One line per problem, "line N: what is wrong" or what is wrong with the whole text; a
    // problem's setting keeps its default.
    std::vector<std::string> Complaints;
    // The text is no settings file at all (binary, too long): it must not be written over.
    bool NotASettingsFile = false;
};

// Reads a settings file's text leniently: whatever it cannot use is named and left at its
// default. A key the player gives one game key is taken from the game key that had it by default;
// a key two of the player's own lines give is the earlier line's.
SettingsReading ReadSettings(std::string_view text);
// The whole file for settings, which ReadSettings reads back as they are.
std::string SettingsText(const Settings& settings);
// The player's file with the settings that differ from what it was read as (read) set to the
// new ones: each in place of the first line of its name, or added at the end of its section (the
// section added at the end of the file); every other line, comments included, stays as it was,
// with the file's own line ends.
std::string UpdatedSettingsText(std::string_view text, const Settings& read, const Settings& settings);

// "Left, A": the keys' names as a settings line writes them.
std::string KeyListText(const Bindings& keys);
std::string ButtonListText(const Bindings& buttons);

}  // namespace program
