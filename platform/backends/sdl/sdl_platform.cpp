#include "platform/backends/sdl/sdl_platform.h"

#include <string>

#include <SDL.h>

#include "platform/desktop.h"
#include "platform/error.h"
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
}

SdlLibrary::~SdlLibrary() { SDL_Quit(); }

std::unique_ptr<Display> SdlPlatform::CreateDisplay(const std::string& name)
{
    return std::make_unique<SdlDisplay>(name, window_, screen_);
}

}  // namespace platform::sdl

namespace platform {

std::unique_ptr<Platform> CreateDesktopPlatform() { return std::make_unique<sdl::SdlPlatform>(); }

}  // namespace platform
