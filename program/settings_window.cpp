#include "program/settings_window.h"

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
    if (width > 0 && height > 0) {
        settings.ClientWidth = width;
        settings.ClientHeight = height;
    }
    return settings;
}

}  // namespace program
