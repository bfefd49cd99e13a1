#include <algorithm>
#include <functional>

#include "support/cases.h"
#include "win32_fixture.h"

namespace {

// How the player asks for fullscreen and for leaving it.
struct KeyCase {
    const char* Name;
    std::function<void(HWND window)> Enter;
    std::function<void(HWND window)> Leave;
};

void KeyDown(HWND window, UINT message, WPARAM key, LPARAM flags = 0) { SendMessageW(window, message, key, flags); }

constexpr LPARAM AltHeld = LPARAM{1} << 29;

// The whole of the monitor the window is on.
RECT MonitorOf(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcMonitor;
}

// The window's outer rectangle is that one.
bool WindowCovers(HWND window, const RECT& area)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return EqualRect(&rect, &area);
}

class Fullscreen : public WindowTest, public testing::WithParamInterface<KeyCase> {};

// The window covers its monitor without border or menu, the game's client area is the largest
// whole multiple of the scene centred in it; leaving gives back the place, size, style and menu.
TEST_P(Fullscreen, CoversTheMonitorAndLeavingGivesTheWindowBack)
{
    window.SetSizeable(false);
    window.SetMenu(GameMenu());
    window.SetPosition(40, 30);
    window.SetClientWidth(300);
    window.SetClientHeight(250);
    window.Show();
    RECT before{};
    GetWindowRect(Hwnd(), &before);
    const LONG_PTR style = GetWindowLongPtrW(Hwnd(), GWL_STYLE);

    GetParam().Enter(Hwnd());
    ASSERT_TRUE(window.Fullscreen());
    const RECT monitor = MonitorOf(Hwnd());
    EXPECT_TRUE(WindowCovers(Hwnd(), monitor));
    EXPECT_EQ(GetMenu(Hwnd()), nullptr);
    EXPECT_EQ(GetWindowLongPtrW(Hwnd(), GWL_STYLE) & WS_CAPTION, 0);
    const int screenWidth = monitor.right - monitor.left;
    const int screenHeight = monitor.bottom - monitor.top;
    const int factor = std::min(screenWidth / 256, screenHeight / 224);
    EXPECT_EQ(window.ClientWidth(), 256 * factor);
    EXPECT_EQ(window.ClientHeight(), 224 * factor);
    EXPECT_EQ(window.WindowedClientWidth(), 300) << "the size leaving gives back, which the settings keep";
    EXPECT_EQ(window.WindowedClientHeight(), 250);

    GetParam().Leave(Hwnd());
    EXPECT_FALSE(window.Fullscreen());
    RECT after{};
    GetWindowRect(Hwnd(), &after);
    EXPECT_TRUE(EqualRect(&after, &before)) << after.left << "," << after.top << " " << after.right << "," << after.bottom;
    EXPECT_EQ(GetWindowLongPtrW(Hwnd(), GWL_STYLE), style);
    EXPECT_NE(GetMenu(Hwnd()), nullptr);
    EXPECT_EQ(window.ClientWidth(), 300);
    EXPECT_EQ(window.ClientHeight(), 250);
}

INSTANTIATE_TEST_SUITE_P(
    Win32, Fullscreen,
    testing::Values(KeyCase{"F11", [](HWND w) { KeyDown(w, WM_KEYDOWN, VK_F11); },
                            [](HWND w) { KeyDown(w, WM_KEYDOWN, VK_F11); }},
                    KeyCase{"AltEnter", [](HWND w) { KeyDown(w, WM_SYSKEYDOWN, VK_RETURN, AltHeld); },
                            [](HWND w) { KeyDown(w, WM_SYSKEYDOWN, VK_RETURN, AltHeld); }},
                    KeyCase{"Escape", [](HWND w) { KeyDown(w, WM_KEYDOWN, VK_F11); },
                            [](HWND w) { KeyDown(w, WM_KEYDOWN, VK_ESCAPE); }}),
    CaseName());

// Escape in a window that is not fullscreen and a held F11's repeats change nothing; a size asked
// for while fullscreen is the window's once it leaves.
TEST_F(WindowTest, OnlyTheFullscreenKeysChangeItAndSizesWaitForLeaving)
{
    window.SetMenu(GameMenu());
    window.Show();
    KeyDown(Hwnd(), WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(window.Fullscreen());
    window.SetFullscreen(true);
    KeyDown(Hwnd(), WM_KEYDOWN, VK_F11, LPARAM{1} << 30);
    EXPECT_TRUE(window.Fullscreen()) << "a repeat of a held key";
    window.SetClientWidth(512);
    window.SetClientHeight(448);
    EXPECT_EQ(window.WindowedClientWidth(), 512);
    EXPECT_EQ(window.WindowedClientHeight(), 448);
    window.SetFullscreen(false);
    const RECT client = ClientRect();
    EXPECT_EQ(client.right, 512);
    EXPECT_EQ(client.bottom, 448);
    EXPECT_EQ(window.ClientWidth(), 512);
}

// The game goes fullscreen before its window is first shown when it is started so (--fullscreen,
// or the settings of a game that ended fullscreen): shown, it covers the monitor; leaving gives
// the window of the size it was given, shown, with its caption and menu.
TEST_F(WindowTest, FullscreenBeforeTheWindowIsShown)
{
    window.SetMenu(GameMenu());
    window.SetClientWidth(512);
    window.SetClientHeight(448);
    window.SetFullscreen(true);
    EXPECT_FALSE(IsWindowVisible(Hwnd()));
    window.Show();
    EXPECT_TRUE(IsWindowVisible(Hwnd()));
    EXPECT_TRUE(WindowCovers(Hwnd(), MonitorOf(Hwnd())));
    EXPECT_EQ(window.WindowedClientWidth(), 512);
    EXPECT_EQ(window.WindowedClientHeight(), 448);

    KeyDown(Hwnd(), WM_KEYDOWN, VK_ESCAPE);
    EXPECT_FALSE(window.Fullscreen());
    EXPECT_TRUE(IsWindowVisible(Hwnd()));
    EXPECT_NE(GetWindowLongPtrW(Hwnd(), GWL_STYLE) & WS_CAPTION, 0);
    EXPECT_NE(GetMenu(Hwnd()), nullptr);
    const RECT client = ClientRect();
    EXPECT_EQ(client.right, 512);
    EXPECT_EQ(client.bottom, 448);
    EXPECT_EQ(window.ClientWidth(), 512);
    EXPECT_EQ(window.ClientHeight(), 448);
}

}  // namespace
