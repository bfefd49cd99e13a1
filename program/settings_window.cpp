#include "program/settings_window.h"

namespace program {

void RestoreWindow(platform::Window& window, const Settings& settings)
{
    window.SetClientWidth(settings.ClientWidth);
    window.SetClientHeight(settings.ClientHeight);
}

Settings WithWindow(Settings settings, const platform::Window& window)
{
    if (window.ClientWidth() > 0 && window.ClientHeight() > 0) {
        settings.ClientWidth = window.ClientWidth();
        settings.ClientHeight = window.ClientHeight();
    }
    return settings;
}

}  // namespace program
