#pragma once

#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/backends/sdl/sdl_platform.h"

// The real program's platform on SDL's dummy video driver: no X server, software rendering whose
// pixels can be read back, and no message box that could wait for a click.
class SdlDummyPlatform : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }

    // Hands every queued event to the window, as the message loop does.
    void HandleQueuedEvents()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) window.HandleEvent(event);
    }

    static void PushEvent(Uint32 type, Uint8 windowEvent = 0, Uint32 windowId = 0)
    {
        SDL_Event event{};
        event.type = type;
        event.window.event = windowEvent;
        event.window.windowID = windowId;
        SDL_PushEvent(&event);
    }

    platform::sdl::SdlPlatform platform;
    platform::sdl::SdlWindow& window = platform.MainWindow();
    SDL_Window* sdlWindow = static_cast<SDL_Window*>(window.Handle());
};
