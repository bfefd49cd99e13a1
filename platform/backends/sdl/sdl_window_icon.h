#pragma once

#include <SDL.h>

namespace platform::sdl {

// Gives the window the program's icon, drawn by the build from the hero's sheet, for the window
// manager's title bar and task list (on X11 the window's _NET_WM_ICON). A window that cannot take
// it keeps the system's.
void SetWindowIcon(SDL_Window* window);

}  // namespace platform::sdl
