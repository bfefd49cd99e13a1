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

TEST_F(DisplayTest, FlipShowsTheBackSurfaceOnePixelPerPixelAtItsPlace)
{
    ASSERT_TRUE(display.CanDraw());
    display.Flip();
    ExpectFrameShown();
}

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

// What the client area shows, as 0x00RRGGBB words, read in one copy into a DIB section.
std::vector<platform::Pixel> ReadClient(HWND window, int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* words = static_cast<const platform::Pixel*>(bits);
    std::vector<platform::Pixel> shown(words, words + static_cast<std::size_t>(width) * height);
    for (platform::Pixel& p : shown) p &= 0xFFFFFF;
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return shown;
}

// The game's stretch of the scene over the client area: at whole factors the system scales it on
// the flip, elsewhere the CPU does; the window shows the same pixels as the CPU's stretch.
TEST_F(DisplayTest, AStretchedSceneShowsThePixelsOfTheCpuStretch)
{
    display.Left = 0;
    display.Top = 0;
    for (const auto& [width, height] : {std::pair{256, 224}, {512, 448}, {768, 448}, {300, 224}, {1, 1}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        window.SetClientWidth(width);
        window.SetClientHeight(height);
        display.SetSurfaceWidth(width);
        display.SetSurfaceHeight(height);
        platform::Surface& back = display.BackSurface();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) back.Set(x, y, Colour(x, y) & 0xFFFFFF);
        platform::Surface expected = back;
        expected.StretchDraw({0, 0, width, height}, {0, 0, 256, 224}, expected);

        display.StretchBackSurface({0, 0, width, height}, {0, 0, 256, 224});
        display.Flip();
        EXPECT_TRUE(ReadClient(Hwnd(), width, height) == expected.Pixels());
    }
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
