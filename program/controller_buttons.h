#pragma once

#include <string>
#include <vector>

#include "program/settings.h"

namespace program {

// The controller's buttons the program uses, numbered as SDL's controllers, XInput pads seen
// through DirectInput and the page's standard gamepads number them (A, B, X, Y, the shoulders,
// then these): Back (Select), held, rewinds live play as Backspace does; Start pauses as P does.
// A player who gives one to fire or jump gets what was asked: the binding wins, and the button
// no longer does the program's work (the keys still do).
constexpr int BackButton = 6;
constexpr int StartButton = 7;

// Whether the program's button is still the program's: no game button has it.
bool ProgramHas(const Settings& settings, int button);
// One line for each program button fire or jump has, telling the player what it no longer does.
std::vector<std::string> ProgramButtonNotes(const Settings& settings);

}  // namespace program
