#pragma once

#include <memory>

#include <SDL.h>

#include "platform/display.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {

// What the window shows: the last frame the game flipped, placed in the client area, with the
// menu bar over the top of the window.
class SdlScreen {
public:
    explicit SdlScreen(SdlWindow& window) : window_(window) {}

    // Takes a new frame with its top-left corner at (left, top) of the client area, and presents.
    void Show(const Surface& frame, int left, int top);
    // Draws the last frame and the menu bar again and presents them, waiting for the vertical
    // blank. Nothing is drawn while the window is minimised.
    void Present();

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };

    void Upload(const Surface& frame);

    SdlWindow& window_;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
    int width_ = 0;
    int height_ = 0;
    int left_ = 0;
    int top_ = 0;
};

}  // namespace platform::sdl
