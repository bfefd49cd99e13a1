#include "platform/backends/win32/win32_screen.h"

#include <algorithm>

#include <windows.h>
#include <dwmapi.h>

#include "platform/backends/win32/win32_text.h"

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

// White text on black at the client area's top-left corner, in the system's interface font; a
// line break starts a line under the last, and a line longer than the client area goes on below
// itself (broken at a blank, or inside a word that alone is too long).
void DrawOverlay(HDC dc, int clientWidth, const std::string& text)
{
    constexpr int Margin = 2;
    const std::wstring wide = Widen(text);
    const int saved = SaveDC(dc);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 0));
    SetTextColor(dc, RGB(255, 255, 255));
    RECT area{Margin, Margin, std::max(Margin + 1, clientWidth - Margin), Margin};
    // The rectangle's height is found first: an edit control's breaking stops at its bottom.
    constexpr UINT Format = DT_LEFT | DT_TOP | DT_NOPREFIX | DT_WORDBREAK | DT_EDITCONTROL;
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &area, Format | DT_CALCRECT);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &area, Format | DT_NOCLIP);
    RestoreDC(dc, saved);
}

}  // namespace

void Win32Screen::Show(WindowHandle window, const Rect& part, int left, int top, const std::string& overlay)
{
    part_ = part;
    left_ = left;
    top_ = top;
    WaitForVerticalBlank();
    HDC dc = GetDC(window);
    if (dc == nullptr) return;
    RECT client{};
    GetClientRect(window, &client);
    Paint(dc, client.right, client.bottom, overlay);
    ReleaseDC(window, dc);
}

void Win32Screen::Paint(DeviceContext dc, int clientWidth, int clientHeight, const std::string& overlay) const
{
    const int width = frame_.Width() * scale_;
    const int height = frame_.Height() * scale_;
    const int left = (originX_ + left_) * scale_;
    const int top = (originY_ + top_) * scale_;
    if (width > 0 && height > 0 && !part_.Empty()) {
        // 32-bit pixels, top row first: the surface's 0x00RRGGBB words are the DIB's layout. The
        // DIB is the rows of the part, as wide as the frame.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = frame_.Width();
        info.bmiHeader.biHeight = -part_.Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        const Pixel* rows = frame_.Row(part_.Top);
        if (part_.Width() == width && part_.Height() == height) {
            // The frame as it is: the part is all of it, at the screen's own pixels.
            SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                              static_cast<UINT>(height), rows, &info, DIB_RGB_COLORS);
        } else {
            // Whole factors only: every source pixel becomes the same block of screen pixels.
            const int mode = SetStretchBltMode(dc, COLORONCOLOR);
            StretchDIBits(dc, left, top, width, height, part_.Left, 0, part_.Width(), part_.Height(), rows, &info,
                          DIB_RGB_COLORS, SRCCOPY);
            SetStretchBltMode(dc, mode);
        }
    }
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, left, top, left + width, top + height);
    const RECT client{0, 0, clientWidth, clientHeight};
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RestoreDC(dc, saved);
    if (!overlay.empty()) DrawOverlay(dc, clientWidth, overlay);
}

}  // namespace platform::win32
