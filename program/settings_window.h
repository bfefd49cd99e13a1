#pragma once

#include "platform/app.h"
#include "program/settings.h"

namespace program {

// Gives the window the size the settings keep (the window system may make it fit the screen).
void RestoreWindow(platform::Window& window, const Settings& settings);
// The settings with the window's size as it is now; a window with no client area (minimised
// where the system makes it so) keeps the size it had.
Settings WithWindow(Settings settings, const platform::Window& window);

}  // namespace program
