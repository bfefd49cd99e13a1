#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/program_layer.h"

namespace platform::web {

// The browser names keys by position (KeyboardEvent.code); the game's keys by scan code and
// virtual key. The page takes from the browser Escape and every key a game key may be bound to
// (platform/devices/key_names.h) but Tab, which moves the page's focus; the rest have no scan
// code here and stay the browser's.
std::optional<std::uint8_t> ScanCodeOf(std::string_view code);
// The scan code at the position of a virtual key (the letters by position as on the desktop
// keyboard's default layout).
std::optional<std::uint8_t> ScanCodeOfVirtualKey(int virtualKey);
// The program's key a key press is, by what it types in the user's layout (KeyboardEvent.key)
// as on the desktop; none with Ctrl, Alt or Meta held, which stay the browser's (Ctrl+F5). M is
// the page's own: its sound button and M are one switch (sound.js).
std::optional<ProgramKey> ProgramKeyOf(std::string_view key, bool withModifier);
// The virtual key at a browser key position; 0 for a key no game key may have.
int VirtualKeyOf(std::string_view code);
// The browser's name of a virtual key's position; empty for a key the page leaves to the browser.
std::string_view CodeOfVirtualKey(int virtualKey);

}  // namespace platform::web
