#include "platform/backends/sdl/sdl_platform.h"

#include <csignal>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "platform/desktop.h"
#include "platform/error.h"
#include "platform/native_file.h"
#include "platform/backends/sdl/box_signals.h"
#include "platform/backends/sdl/sdl_audio.h"
#include "platform/backends/sdl/sdl_display.h"

namespace platform::sdl {

SdlLibrary::SdlLibrary()
{
    // The render driver is left to SDL and to SDL_RENDER_DRIVER from outside; the frames are
    // shown 1:1 and the menu's text must stay crisp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // A click on the menu bar of a window without focus still opens the menu.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0)
        throw Error(std::string("SDL を初期化できません: ") + SDL_GetError());
    HangUpAsTermination();
    // SDL's handlers only ask the loop to end; a write waiting for a stalled reader would never
    // get back to it.
    native::EndStreamWaitsOnTermination(true);
    // A trace's reader that goes away is a write that fails, told as a full disk is, instead of
    // a signal that ends the game with its recording unfinished.
    std::signal(SIGPIPE, SIG_IGN);
}

SdlLibrary::~SdlLibrary()
{
    native::EndStreamWaitsOnTermination(false);
    SDL_Quit();
}

std::unique_ptr<Display> SdlPlatform::CreateDisplay(const std::string& name)
{
    return std::make_unique<SdlDisplay>(name, window_, screen_);
}

std::unique_ptr<AudioOut> SdlPlatform::OpenAudio(int rate, AudioFill fill, std::string& why)
{
    return SdlAudioOut::Open(rate, std::move(fill), why);
}

}  // namespace platform::sdl

namespace platform {

std::unique_ptr<DesktopPlatform> CreateDesktopPlatform() { return std::make_unique<sdl::SdlPlatform>(); }

std::string SettingsFolder()
{
    // A relative XDG_CONFIG_HOME is to be ignored, as the base directory rules say.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/tavrin";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/tavrin";
    return {};
}

std::string AddControllerMappings(const std::string& path)
{
    // SDL reads the file whole, however large: one over the bound is not read at all.
    const auto file = native::DescribePath(path);
    if (file && file->Size > MaxControllerMappingsSize)
        return "the file holds " + std::to_string(file->Size) + " bytes, more than the " +
               std::to_string(MaxControllerMappingsSize / 1024) + " KiB a mappings file may hold: not used";
    if (SDL_GameControllerAddMappingsFromFile(path.c_str()) < 0) return SDL_GetError();
    return {};
}

}  // namespace platform
