#include "platform/win32/win32_screen.h"

#include <windows.h>
#include <dwmapi.h>

namespace platform::win32 {

namespace {

// A windowed program meets the vertical blank through the desktop compositor, which shows the
// window's new contents at the next one. Without composition (Windows 7's basic theme) there is
// nothing to wait on, and the game's own pacing sets the rate.
void WaitForVerticalBlank()
{
    BOOL composed = FALSE;
    if (SUCCEEDED(DwmIsCompositionEnabled(&composed)) && composed) DwmFlush();
}

}  // namespace

void Win32Screen::Show(WindowHandle window, const Surface& frame, int left, int top)
{
    frame_ = frame;
    left_ = left;
    top_ = top;
    WaitForVerticalBlank();
    HDC dc = GetDC(window);
    if (dc == nullptr) return;
    RECT client{};
    GetClientRect(window, &client);
    Paint(dc, client.right, client.bottom);
    ReleaseDC(window, dc);
}

void Win32Screen::Paint(DeviceContext dc, int clientWidth, int clientHeight) const
{
    const int width = frame_.Width();
    const int height = frame_.Height();
    if (width > 0 && height > 0) {
        // 32-bit pixels, top row first: the surface's 0x00RRGGBB words are the DIB's layout.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, left_, top_, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                          static_cast<UINT>(height), frame_.Pixels().data(), &info, DIB_RGB_COLORS);
    }
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, left_, top_, left_ + width, top_ + height);
    const RECT client{0, 0, clientWidth, clientHeight};
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RestoreDC(dc, saved);
}

}  // namespace platform::win32
