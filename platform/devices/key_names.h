#pragma once

#include <span>
#include <string>
#include <string_view>

namespace platform {

// The keys a player may give the game's keys to, by virtual-key code. Besides the letters, the
// digits and the arrows the system role already answers for, these; Alt, Escape and the function
// keys stay the window's own (fullscreen, the menu).
namespace keys {
constexpr int Backspace = 0x08;
constexpr int Tab = 0x09;
constexpr int Enter = 0x0D;
constexpr int Space = 0x20;
constexpr int PageUp = 0x21;
constexpr int PageDown = 0x22;
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Insert = 0x2D;
constexpr int Delete = 0x2E;
constexpr int Numpad0 = 0x60;  // up to Numpad9 = 0x69
constexpr int LeftShift = 0xA0;
constexpr int RightShift = 0xA1;
constexpr int LeftCtrl = 0xA2;
constexpr int RightCtrl = 0xA3;
}  // namespace keys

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
