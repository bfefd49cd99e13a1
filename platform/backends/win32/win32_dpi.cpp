/*
 * Finds the DPI a window is shown at and turns a DPI into a whole scale factor, with the standard
 * DPI wherever Windows gives none.
 */
#include "platform/backends/win32/win32_dpi.h"

#include <windows.h>

namespace platform::win32 {

// 144 / 96 gives 1 and 192 / 96 gives 2; below 96 the division would give 0.
int WholeScale(unsigned dpi) { return dpi < StandardDpi ? 1 : static_cast<int>(dpi / StandardDpi); }

unsigned WindowDpi(WindowHandle window)
{
    // Looked up, since Windows 7 and 8 have no such call.
    using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
    // Static, so the lookup runs once.
    static const auto perWindow = reinterpret_cast<GetDpiForWindowCall>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    const auto handle = static_cast<HWND>(window);
    if (perWindow != nullptr && handle != nullptr) {
        if (const UINT dpi = perWindow(handle); dpi != 0) return dpi;
    }
    HDC screen = GetDC(nullptr);
    if (screen == nullptr) return StandardDpi;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<unsigned>(dpi) : StandardDpi;
}

}  // namespace platform::win32
