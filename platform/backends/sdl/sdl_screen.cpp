/*
 * Keeps the last frame in a texture so that it can be presented again without the game. Show
 * uploads the pixels, notes where they go and calls Present, which rebuilds the whole picture:
 * black, the frame, then the menu bar.
 */
#include "platform/backends/sdl/sdl_screen.h"

namespace platform::sdl {

void SdlScreen::Show(const Surface& frame, const Rect& part, int left, int top)
{
    Upload(frame, part);
    // The frame's size, not the part's: a 320x240 part of a 640x480 frame is drawn at twice its
    // size.
    place_ = {left, top, frame.Width(), frame.Height()};
    Present();
}

void SdlScreen::Present()
{
    if (window_.Minimized()) return;
    SDL_Renderer* renderer = window_.Renderer();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer);
    if (texture_) {
        SDL_Rect place = place_;
        place.x += window_.ClientLeft();
        place.y += window_.ClientTop();
        SDL_RenderCopy(renderer, texture_.get(), nullptr, &place);
    }
    // The bar, and the overlay drawn with it, are hidden in fullscreen.
    if (!window_.Fullscreen()) window_.MenuBar().Render(window_.Overlay());
    // After Render, which may have changed whether a menu is open.
    window_.UpdateCursor();
    SDL_RenderPresent(renderer);
}

// The frame's pixels are 0x00RRGGBB words, which is SDL's RGB888 layout.
void SdlScreen::Upload(const Surface& frame, const Rect& part)
{
    if (part.Width() != width_ || part.Height() != height_) {
        width_ = part.Width();
        height_ = part.Height();
        texture_.reset();
        if (width_ > 0 && height_ > 0)
            texture_.reset(SDL_CreateTexture(window_.Renderer(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                             width_, height_));
    }
    // The pitch is a full row of the frame, since the part's rows lie inside wider ones.
    if (texture_)
        SDL_UpdateTexture(texture_.get(), nullptr, frame.Row(part.Top) + part.Left,
                          frame.Width() * static_cast<int>(sizeof(Pixel)));
}

}  // namespace platform::sdl
