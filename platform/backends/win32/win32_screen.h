#pragma once

#include <string>

#include "platform/display.h"
#include "platform/backends/win32/win32_handles.h"

namespace platform::win32 {

// What the client area shows: the last presented frame at its place, black around it. The window
// paints it again whenever the system asks (while a menu is open or the window is moved, no new
// frames come).
class Win32Screen {
public:
    // The frame kept for painting: the display swaps its back surface with it at each flip.
    Surface& KeptFrame() { return frame_; }
    // Draws the kept frame into the window after waiting for the vertical blank: its part shown
    // over the frame's whole size (scaled by the system), or all of it; the overlay's line
    // (empty: none) over it.
    void Show(WindowHandle window, const Rect& part, int left, int top, const std::string& overlay);
    // Draws the kept frame with the overlay's line, and fills the rest of the window's
    // client area black.
    void Paint(DeviceContext dc, int clientWidth, int clientHeight, const std::string& overlay) const;
    // Where the game's client area begins in the window's: (0, 0), or in fullscreen where the
    // scene is centred.
    void SetOrigin(int x, int y)
    {
        originX_ = x;
        originY_ = y;
    }
    // The whole factor from the game's pixels to the screen's (win32_dpi.h): places and sizes
    // above are the game's.
    void SetScale(int scale) { scale_ = scale; }

private:
    Surface frame_;
    Rect part_;
    int left_ = 0;
    int top_ = 0;
    int originX_ = 0;
    int originY_ = 0;
    int scale_ = 1;
};

}  // namespace platform::win32
