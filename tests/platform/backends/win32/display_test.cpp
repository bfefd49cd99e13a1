#include "platform/backends/win32/win32_display.h"

#include "win32_fixture.h"

namespace {

// The surface's 0x00RRGGBB as the system's 0x00BBGGRR.
COLORREF AsColorRef(platform::Pixel pixel)
{
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

class DisplayTest : public WindowTest {
protected:
    void SetUp() override
    {
        window.SetMenu(GameMenu());
        window.SetClientWidth(64);
        window.SetClientHeight(48);
        window.Show();
        display.Left = 8;
        display.Top = 4;
        display.SetSurfaceWidth(32);
        display.SetSurfaceHeight(16);
        platform::Surface& surface = display.BackSurface();
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x) surface.Set(x, y, Colour(x, y));
    }

    static platform::Pixel Colour(int x, int y)
    {
        return static_cast<platform::Pixel>(0x102030 + (x << 16) + (y << 8) + (x + y));
    }

    // Every client pixel shows the frame at the display's place, or black.
    void ExpectFrameShown()
    {
        HDC dc = GetDC(Hwnd());
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool inside = x >= 8 && x < 40 && y >= 4 && y < 20;
                const COLORREF expected = inside ? AsColorRef(Colour(x - 8, y - 4)) : RGB(0, 0, 0);
                ASSERT_EQ(GetPixel(dc, x, y), expected) << "at " << x << ", " << y;
            }
        ReleaseDC(Hwnd(), dc);
    }

    platform::win32::Win32Display display{"DXDraw1", window};
};

}  // namespace

// While a menu or a move keeps new frames away, the window paints the last one again.
TEST_F(DisplayTest, WindowPaintsTheLastFrameAgain)
{
    display.Flip();
    display.BackSurface().Fill(0xFFFFFF);
    HDC dc = GetDC(Hwnd());
    const RECT client{0, 0, 64, 48};
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(Hwnd(), dc);
    RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ExpectFrameShown();
}

// (That a flip shows the back surface pixel for pixel, stretched or not, at the client area's
// corner or at the display's place, is the display contract's, tests/platform/contract.)

// While a menu or a move keeps new frames away, the window paints the overlay's line again with
// the last frame, and without it once it is empty. (How the line covers the frame is the display
// contract's, tests/platform/contract.)
TEST_F(DisplayTest, WindowPaintsTheOverlayLineAgain)
{
    const auto repaintedCorner = [&] {
        RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        HDC dc = GetDC(Hwnd());
        // The line's band is black and covers the frame's top-left pixel, which is not.
        const COLORREF corner = GetPixel(dc, 8, 4);
        ReleaseDC(Hwnd(), dc);
        return corner;
    };
    window.SetOverlay("frame 1");
    display.Flip();
    EXPECT_NE(repaintedCorner(), AsColorRef(Colour(0, 0)));
    window.SetOverlay("");
    EXPECT_EQ(repaintedCorner(), AsColorRef(Colour(0, 0)));
    ExpectFrameShown();
}

TEST_F(DisplayTest, MinimisedOrClosedWindowCannotBeDrawn)
{
    ShowWindow(Hwnd(), SW_MINIMIZE);
    EXPECT_FALSE(display.CanDraw());
    ShowWindow(Hwnd(), SW_RESTORE);
    EXPECT_TRUE(display.CanDraw());
    window.Close();
    EXPECT_FALSE(display.CanDraw());
    MSG message;
    PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}
