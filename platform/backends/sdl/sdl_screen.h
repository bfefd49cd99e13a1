#pragma once

#include <memory>

#include <SDL.h>

#include "platform/display.h"
#include "platform/backends/sdl/sdl_window.h"

namespace platform::sdl {

// What the window shows: the last frame the game flipped, placed in the client area, with the
// menu bar over the top of the window.
class SdlScreen {
public:
    explicit SdlScreen(SdlWindow& window) : window_(window) {}

    // Takes a new frame with its top-left corner at (left, top) of the client area, and presents:
    // the part of it shown over the frame's whole size (the renderer scales it), or all of it.
    void Show(const Surface& frame, const Rect& part, int left, int top);
    // Draws the last frame and the menu bar again and presents them, waiting for the vertical
    // blank. Nothing is drawn while the window is minimised.
    void Present();

private:
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };

    void Upload(const Surface& frame, const Rect& part);

    SdlWindow& window_;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
    int width_ = 0;   // of the texture
    int height_ = 0;
    SDL_Rect place_{};  // in the client area
};

}  // namespace platform::sdl
