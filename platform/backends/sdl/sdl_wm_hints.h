#pragma once

#include <SDL.h>

namespace platform::sdl {

// Asks the window manager to show or leave out the window's maximise button. SDL2 has no call
// for it; on X11 the Motif window-manager hints carry it, other video drivers keep their default.
void SetMaximizeButton(SDL_Window* window, bool shown);

}  // namespace platform::sdl
