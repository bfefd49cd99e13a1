#pragma once

#include <string>

#include "program/settings.h"

namespace program {

// The controller's Back (Select) button: the seventh, after A, B, X, Y and the shoulders, as
// SDL's controllers, XInput pads seen through DirectInput and the page's standard gamepads
// number them. Held, it rewinds live play, unless the player gave it to fire or jump: the
// player's binding wins, and then only Backspace rewinds.
constexpr int BackButton = 6;

// Whether Back is the rewind's: no game button has it.
bool BackRewinds(const Settings& settings);
// The one line that tells the player Back is fire's or jump's and no longer rewinds; empty
// while it rewinds.
std::string BackButtonNote(const Settings& settings);

}  // namespace program
