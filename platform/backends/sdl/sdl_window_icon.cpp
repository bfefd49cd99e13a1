#include "platform/backends/sdl/sdl_window_icon.h"

#include <memory>

namespace platform::sdl {

namespace {

// Width, height, then straight RGBA row after row (tools/icon writes it into the build tree).
constexpr unsigned char Icon[] = {
#include "platform/backends/sdl/window_icon.inc"
};
constexpr int IconWidth = Icon[0];
constexpr int IconHeight = Icon[1];
static_assert(sizeof Icon == 2 + 4 * IconWidth * IconHeight, "the icon's bytes do not match its size");

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

}  // namespace

void SetWindowIcon(SDL_Window* window)
{
    // SDL reads the pixels and does not keep them; ABGR8888 is R, G, B, A in memory order.
    const std::unique_ptr<SDL_Surface, SurfaceDeleter> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(Icon + 2), IconWidth, IconHeight, 32, IconWidth * 4, SDL_PIXELFORMAT_ABGR8888));
    if (surface) SDL_SetWindowIcon(window, surface.get());
}

}  // namespace platform::sdl
