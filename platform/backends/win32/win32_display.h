#pragma once

#include <string>

#include "platform/display.h"
#include "platform/backends/win32/win32_window.h"

namespace platform::win32 {

// The display in the main window's client area: the back surface goes to the screen at each flip.
class Win32Display : public Display {
public:
    Win32Display(std::string name, Win32Window& window) : Display(std::move(name)), window_(window) {}

    // A minimised or destroyed window has nothing to draw on: the game's frames then step
    // without presenting, as with a lost surface.
    bool CanDraw() override { return !window_.Minimized(); }
    void Flip() override
    {
        const Rect part = TakeShownPart();
        SwapBackSurface(window_.Screen().KeptFrame());
        window_.Screen().Show(static_cast<WindowHandle>(window_.Handle()), part, Left, Top, window_.Overlay());
    }

private:
    // StretchDIBits scales by whole factors exactly.
    bool FlipScales() const override { return true; }

    Win32Window& window_;
};

}  // namespace platform::win32
