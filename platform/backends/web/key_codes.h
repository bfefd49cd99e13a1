#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform::web {

// The browser names keys by position (KeyboardEvent.code); the game's keys by scan code and
// virtual key. Keys the game has no use for have no scan code here, and the page leaves them
// to the browser.
std::optional<std::uint8_t> ScanCodeOf(std::string_view code);
// The scan code at the position of a virtual key (arrows, and the letters by position as on the
// desktop keyboard's default layout).
std::optional<std::uint8_t> ScanCodeOfVirtualKey(int virtualKey);

}  // namespace platform::web
