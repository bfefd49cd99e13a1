/*
 * Rewrites an X11 window's Motif hints property so that its frame has or lacks a maximise button.
 * A build without SDL's X11 driver compiles an empty body, and a window run by another driver
 * returns before anything is touched.
 */
#include "platform/backends/sdl/sdl_wm_hints.h"

#include <SDL_syswm.h>

namespace platform::sdl {

void SetMaximizeButton([[maybe_unused]] SDL_Window* window, [[maybe_unused]] bool shown)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks the version the caller filled in, so this must come before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;

    // The Motif hints record: flags, functions, decorations, input mode, status.
    constexpr long HintFunctions = 1L << 0;
    constexpr long HintDecorations = 1L << 1;
    constexpr long FunctionResize = 1L << 1, FunctionMove = 1L << 2, FunctionMinimize = 1L << 3,
                   FunctionMaximize = 1L << 4, FunctionClose = 1L << 5;
    constexpr long DecorBorder = 1L << 1, DecorResizeHandle = 1L << 2, DecorTitle = 1L << 3,
                   DecorMenu = 1L << 4, DecorMinimize = 1L << 5, DecorMaximize = 1L << 6;
    // Xlib takes format 32 data as an array of longs, even where a long has 64 bits.
    long hints[5] = {
        HintFunctions | HintDecorations,
        FunctionResize | FunctionMove | FunctionMinimize | FunctionClose | (shown ? FunctionMaximize : 0),
        DecorBorder | DecorResizeHandle | DecorTitle | DecorMenu | DecorMinimize | (shown ? DecorMaximize : 0),
        0,
        0,
    };
    ::Display* display = info.info.x11.display;
    const Atom property = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(display, info.info.x11.window, property, property, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
    // The request waits in Xlib's output buffer until it is flushed.
    XFlush(display);
#endif
}

}  // namespace platform::sdl
