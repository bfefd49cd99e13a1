#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/platform.h"
#include "platform/program_layer.h"

namespace platform {

// The real program's platform: a window on the user's desktop, the real keyboard and controllers.
// Beside what the game gets, the program reaches the layer over the main window and the sound.
class DesktopPlatform : public Platform {
public:
    virtual ProgramLayer& Layer() = 0;
    // Opens the audio output for mono samples at rate a second, low latency (a buffer well under
    // a frame's time); nullptr and the reason in why when there is none. Quick either way: the
    // frame loop may call it.
    virtual std::unique_ptr<AudioOut> OpenAudio(int rate, AudioFill fill, std::string& why) = 0;
};

std::unique_ptr<DesktopPlatform> CreateDesktopPlatform();

// The folder of the player's settings: $XDG_CONFIG_HOME/tavrin (else ~/.config/tavrin), on
// Windows %APPDATA%\Tavrin; empty where the program keeps none (the web page) or the system names
// no such folder.
std::string SettingsFolder();

// Hands the game controller mappings of a file in SDL's gamecontrollerdb.txt form to the
// platform, for the controllers it opens from then on; call it once the platform exists. Returns
// what went wrong, empty when they were taken or the platform has no use for them. A file over
// MaxControllerMappingsSize is not read (SDL's own list is about 400 KiB).
inline constexpr std::uint64_t MaxControllerMappingsSize = 1024 * 1024;
std::string AddControllerMappings(const std::string& path);

// The backend's box for platform::ShowFatalError (platform/fatal_error.h), which the program
// gives it first thing in main: a message box with no window behind it, which waits for the user,
// there before the platform exists.
void DesktopErrorBox(const std::string& shown);

}  // namespace platform
