/*
 * Keeps the game's last frame in a streaming texture and redraws it with the menu bar on demand.
 * Show stores the frame and its place, then calls Present, which can be called again without a new
 * frame.
 */
#include "platform/sdl/sdl_screen.h"

namespace platform::sdl {

void SdlScreen::Show(const Surface& frame, int left, int top)
{
    Upload(frame);
    left_ = left;
    top_ = top;
    Present();
}

void SdlScreen::Present()
{
    // Show has uploaded the frame by now, so one that arrives while minimised appears at a later
    // Present.
    if (window_.Minimized()) return;
    SDL_Renderer* renderer = window_.Renderer();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer);
    if (texture_) {
        // One frame pixel per screen pixel, below the menu bar.
        const SDL_Rect place{left_, window_.MenuBar().Height() + top_, width_, height_};
        SDL_RenderCopy(renderer, texture_.get(), nullptr, &place);
    }
    window_.MenuBar().Render();
    window_.UpdateCursor();
    SDL_RenderPresent(renderer);
}

// The frame's pixels are 0x00RRGGBB words, which is SDL's RGB888 layout.
void SdlScreen::Upload(const Surface& frame)
{
    // The texture is remade only when the size changes; an empty frame leaves none, and Present
    // then shows black under the menu.
    if (frame.Width() != width_ || frame.Height() != height_) {
        width_ = frame.Width();
        height_ = frame.Height();
        texture_.reset();
        if (width_ > 0 && height_ > 0)
            texture_.reset(SDL_CreateTexture(window_.Renderer(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                             width_, height_));
    }
    if (texture_)
        SDL_UpdateTexture(texture_.get(), nullptr, frame.Pixels().data(), width_ * static_cast<int>(sizeof(Pixel)));
}

}  // namespace platform::sdl
