#pragma once

#include "platform/display.h"
#include "platform/win32/win32_handles.h"

namespace platform::win32 {

// What the client area shows: the last presented frame at its place, black around it. The window
// paints it again whenever the system asks (while a menu is open or the window is moved, no new
// frames come).
class Win32Screen {
public:
    // Keeps the frame and draws it into the window after waiting for the vertical blank.
    void Show(WindowHandle window, const Surface& frame, int left, int top);
    // Draws the kept frame, one pixel per pixel, and fills the rest of the client area black.
    void Paint(DeviceContext dc, int clientWidth, int clientHeight) const;

private:
    Surface frame_;
    int left_ = 0;
    int top_ = 0;
};

}  // namespace platform::win32
