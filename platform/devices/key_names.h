#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/system.h"

namespace platform {

// The keys a player may give the game's keys to, by virtual-key code (platform/system.h): the
// letters, the digits, the arrows, the editing and whitespace keys, the keypad's digits and the
// left and right Shift and Ctrl. Alt, Escape and the function keys stay the window's own
// (fullscreen, the menu).
struct KeyName {
    std::string Name;  // as a settings file writes it: "Z", "7", "Left", "Space", "Numpad4"
    int VirtualKey;
};

// Every key a game key may be bound to, each once.
std::span<const KeyName> KeyNames();
// The virtual key of a name, whatever its letter case; 0 for a name that is no key.
int KeyByName(std::string_view name);
// The name of a virtual key; empty for a code that is not in the list.
std::string NameOfKey(int virtualKey);

}  // namespace platform
