/*
 * Carries the window's size and fullscreen state from the settings to the window and back, and
 * saves them around the message loop.
 */
#include "program/settings_window.h"

#include <functional>
#include <utility>

namespace program {

void RestoreWindow(platform::Window& window, const Settings& settings)
{
    window.SetClientWidth(settings.ClientWidth);
    window.SetClientHeight(settings.ClientHeight);
    if (settings.Fullscreen) window.SetFullscreen(true);
}

Settings WithWindow(Settings settings, const platform::Window& window)
{
    settings.Fullscreen = window.Fullscreen();
    const int width = window.WindowedClientWidth();
    const int height = window.WindowedClientHeight();
    // Both sides count together: with 0 by 480 neither is taken over.
    if (width > 0 && height > 0) {
        settings.ClientWidth = width;
        settings.ClientHeight = height;
    }
    return settings;
}

void RunKeepingWindow(platform::Application& app, SettingsFile& settings)
{
    const auto keep = [&] { settings.Save(WithWindow(settings.Read(), app.MainWindow())); };
    std::function<void()> sessionEnd = app.OnSessionEnd;
    // The handler refers to locals of this function, so the earlier one is put back once Run
    // returns.
    app.OnSessionEnd = [&] {
        if (sessionEnd) sessionEnd();
        keep();
    };
    app.Run();
    app.OnSessionEnd = std::move(sessionEnd);
    keep();
}

}  // namespace program
