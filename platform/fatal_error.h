#pragma once

#include <string>

namespace platform {

// Tells the user about a failure that ends the program, which the caller then ends: on standard
// error, then in the program's error box when it gave one (a program started from the desktop has
// no console that shows standard error). Works before any platform exists and in programs that
// link no backend (the runner, the tests), which tell standard error alone.
void ShowFatalError(const std::string& text);

// Shows the text, as standard error got it, in a box that waits for the user.
using FatalErrorBox = void (*)(const std::string& shown);
// The box ShowFatalError shows its text in from now on; nullptr: none. The real program gives
// its backend's (platform::DesktopErrorBox) first thing in main.
void SetFatalErrorBox(FatalErrorBox box);

}  // namespace platform
