#pragma once

#include "platform/display.h"
#include "platform/backends/sdl/sdl_screen.h"
#include "platform/backends/sdl/sdl_window.h"

namespace platform::sdl {

// The display in the real window: the back surface goes to the screen at each flip.
class SdlDisplay : public Display {
public:
    SdlDisplay(std::string name, SdlWindow& window, SdlScreen& screen)
        : Display(std::move(name)), window_(window), screen_(screen)
    {
    }

    // The renderer exists for the window's whole life; a minimised window has nothing to draw
    // on, so the game's frames then step without presenting, as with a lost surface.
    bool CanDraw() override { return window_.Renderer() != nullptr && !window_.Minimized(); }
    // The renderer was created with vsync, so presenting waits for the vertical blank.
    void Flip() override { screen_.Show(BackSurface(), TakeShownPart(), Left, Top); }

private:
    // SDL's renderers scale nearest neighbour at pixel centres.
    bool FlipScales() const override { return true; }

    SdlWindow& window_;
    SdlScreen& screen_;
};

}  // namespace platform::sdl
