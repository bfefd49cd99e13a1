#pragma once

#include "platform/app.h"
#include "program/settings.h"
#include "program/settings_file.h"

namespace program {

// Gives the window the size the settings keep (the window system may make it fit the screen),
// and fullscreen when they say so.
void RestoreWindow(platform::Window& window, const Settings& settings);
// The settings with the window as it is now: fullscreen or not, and its size outside fullscreen.
// A window with no client area (minimised where the system makes it so) keeps the size it had.
Settings WithWindow(Settings settings, const platform::Window& window);
// Runs the message loop and keeps the main window's last state in the settings file: when the
// loop ends, and when the system ends the program without waiting for it (the end of the user's
// session), after what the application's session-end handler already finishes.
void RunKeepingWindow(platform::Application& app, SettingsFile& settings);

}  // namespace program
