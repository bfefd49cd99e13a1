#include <string>
#include <utility>
#include <vector>

#include "win32_fixture.h"

namespace {

LONG_PTR Style(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }

// Looks the item up by position because an item that opens a sub-menu has no command id to search
// for. The zeroed buffer makes a missing item read as an empty string, and a caption over 63
// characters would be cut.
std::wstring MenuCaption(HMENU menu, int position)
{
    wchar_t text[64] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
    return text;
}

}  // namespace

TEST_F(WindowTest, ClientAreaTakesTheSetSizeBelowTheMenuBar)
{
    window.SetSizeable(false);
    window.SetMenu(GameMenu());
    // The sizes grow, shrink, then change the width alone (300 to 256 at height 224). Ending on
    // the first size shows that no error builds up from one change to the next.
    const struct {
        int Width;
        int Height;
    } sizes[] = {{256, 224}, {512, 448}, {300, 224}, {256, 224}};
    for (const auto& size : sizes) {
        window.SetClientWidth(size.Width);
        window.SetClientHeight(size.Height);
        const RECT client = ClientRect();
        EXPECT_EQ(client.right, size.Width);
        EXPECT_EQ(client.bottom, size.Height);
        EXPECT_EQ(window.ClientWidth(), size.Width);
        EXPECT_EQ(window.ClientHeight(), size.Height);

        // The window is taller than the same client area with a border alone by a menu line.
        RECT bare{0, 0, size.Width, size.Height};
        // FALSE leaves the menu out of the calculation, so what the real frame has in excess of
        // this height is the menu bar. The check is for at least one menu line, as a narrow window
        // may wrap the bar.
        AdjustWindowRectEx(&bare, static_cast<DWORD>(Style(Hwnd())), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE)));
        RECT frame{};
        GetWindowRect(Hwnd(), &frame);
        EXPECT_GE((frame.bottom - frame.top) - (bare.bottom - bare.top), GetSystemMetrics(SM_CYMENU))
            << "the menu bar is not outside the client area";
    }
}

// A monitor of another DPI: the client area is the game's size times the whole scale (200 %
// doubles it, 150 % keeps it), the game's sizes stay its own and it is told of no resize, and the
// window goes where the system suggests.
TEST_F(WindowTest, ANewDpiScalesTheClientAreaByWholeFactorsAndTheGameKeepsItsSize)
{
    window.SetMenu(GameMenu());
    int resizes = 0;
    window.OnResize = [&] { ++resizes; };
    const struct {
        unsigned Dpi;
        int Width;
        int Height;
    } cases[] = {{192, 512, 448}, {144, 256, 224}, {288, 768, 672}, {96, 256, 224}};
    for (const auto& c : cases) {
        RECT suggested{40, 30, 400, 300};
        SendMessageW(Hwnd(), 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(c.Dpi, c.Dpi), reinterpret_cast<LPARAM>(&suggested));
        const RECT client = ClientRect();
        EXPECT_EQ(client.right, c.Width) << c.Dpi << " dpi";
        EXPECT_EQ(client.bottom, c.Height) << c.Dpi << " dpi";
        EXPECT_EQ(window.ClientWidth(), 256);
        EXPECT_EQ(window.ClientHeight(), 224);
        RECT frame{};
        GetWindowRect(Hwnd(), &frame);
        EXPECT_EQ(frame.left, 40);
        EXPECT_EQ(frame.top, 30);
    }
    EXPECT_EQ(resizes, 0);
    // The game's own sizes are scaled too.
    RECT suggested{40, 30, 400, 300};
    SendMessageW(Hwnd(), 0x02E0, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    window.SetClientWidth(300);
    EXPECT_EQ(ClientRect().right, 600);
    EXPECT_EQ(window.ClientWidth(), 300);
}

TEST_F(WindowTest, MenuBarWrappingOntoMoreLinesKeepsTheClientSize)
{
    std::vector<platform::MenuItem> menu;
    // Eight captions of eight characters make 64 characters, which would have 4 pixels each on one
    // line of a 256 pixel bar, so the bar has to wrap. AdjustWindowRectEx allows for a single menu
    // line only, so a height taken from it alone would leave the client area too short.
    for (int item = 0; item < 8; ++item)
        menu.push_back({"Item" + std::to_string(item), "ながいメニュー" + std::to_string(item), [] {}, {}});
    window.SetMenu(menu);
    window.SetClientWidth(256);
    window.SetClientHeight(224);
    const RECT client = ClientRect();
    EXPECT_EQ(client.right, 256);
    EXPECT_EQ(client.bottom, 224);
}

// Maximised, the window keeps the size the system gave it until it is restored: 標準 and ２倍
// restore it first, then set their size.
TEST_F(WindowTest, ASizeSetWhileMaximisedRestoresTheWindowFirst)
{
    window.SetSizeable(true);
    window.SetMenu(GameMenu());
    window.Show();
    for (const int width : {512, 256}) {
        ShowWindow(Hwnd(), SW_MAXIMIZE);
        ASSERT_TRUE(IsZoomed(Hwnd()));
        ASSERT_GT(ClientRect().right, 512) << "maximised";
        window.SetClientWidth(width);
        window.SetClientHeight(width * 224 / 256);
        EXPECT_FALSE(IsZoomed(Hwnd())) << width;
        EXPECT_EQ(ClientRect().right, width);
        EXPECT_EQ(ClientRect().bottom, width * 224 / 256);
    }
}

TEST_F(WindowTest, SizeableBorderWithOrWithoutTheMaximiseBox)
{
    window.SetMenu(GameMenu());
    // The second false checks that the box is also taken away again, not just added.
    for (const bool maximizeBox : {false, true, false}) {
        window.SetSizeable(maximizeBox);
        const LONG_PTR style = Style(Hwnd());
        EXPECT_TRUE(style & WS_THICKFRAME);
        EXPECT_TRUE(style & WS_MINIMIZEBOX);
        EXPECT_TRUE(style & WS_SYSMENU);
        EXPECT_EQ((style & WS_MAXIMIZEBOX) != 0, maximizeBox);
        // Changing the border keeps the client area.
        EXPECT_EQ(ClientRect().right, 256);
        // No size is set in this test, so 256 x 224 is what the window starts with.
        EXPECT_EQ(ClientRect().bottom, 224);
    }
}

TEST_F(WindowTest, CaptionAndPositionAreTheSystemWindows)
{
    window.SetCaption("Form1");
    window.SetPosition(192, 114);
    wchar_t caption[16] = {};
    GetWindowTextW(Hwnd(), caption, 16);
    EXPECT_EQ(std::wstring(caption), L"Form1");
    RECT frame{};
    GetWindowRect(Hwnd(), &frame);
    // The position is that of the outer frame, border and caption included, not of the client
    // area.
    EXPECT_EQ(frame.left, 192);
    EXPECT_EQ(frame.top, 114);
}

TEST_F(WindowTest, NativeMenuHoldsTheCaptionsAndEachItemReachesItsHandler)
{
    window.SetMenu(GameMenu());
    HMENU bar = GetMenu(Hwnd());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(GetMenuItemCount(bar), 2);
    EXPECT_EQ(MenuCaption(bar, 0), L"ファイル");
    EXPECT_EQ(MenuCaption(bar, 1), L"画面");

    const struct {
        int Popup;
        int Position;
        const wchar_t* Caption;
        const char* Handler;
    } items[] = {{0, 0, L"終了", "Exit1"}, {1, 0, L"標準", "N1"}, {1, 1, L"２倍", "N2"}};
    for (const auto& item : items) {
        EXPECT_EQ(MenuCaption(GetSubMenu(bar, item.Popup), item.Position), item.Caption);
        // Cleared for each item, so the comparison below also fails if a click runs a second
        // handler or the same one twice.
        clicks.clear();
        ClickMenu(item.Popup, item.Position);
        EXPECT_EQ(clicks, std::vector<std::string>{item.Handler}) << item.Handler;
    }
}

TEST_F(WindowTest, SettingTheMenuAgainReplacesItsItems)
{
    window.SetMenu(GameMenu());
    window.SetMenu({{"Only", "ひとつ", [this] { clicks.push_back("Only"); }, {}}});
    HMENU bar = GetMenu(Hwnd());
    ASSERT_EQ(GetMenuItemCount(bar), 1);
    EXPECT_EQ(MenuCaption(bar, 0), L"ひとつ");
    // The id is read from the new bar, as it may equal one the old menu used; the single entry
    // expected shows that no old handler answers to it.
    SendMessageW(Hwnd(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(bar, 0), 0), 0);
    EXPECT_EQ(clicks, std::vector<std::string>{"Only"});
}

// A minimised window keeps its client size: no resize event, and the same size once restored.
// (How OnResize follows the size is the window contract's, tests/platform/contract.)
TEST_F(WindowTest, AMinimisedWindowKeepsItsClientSize)
{
    window.SetMenu(GameMenu());
    window.SetClientWidth(532);
    window.SetClientHeight(458);
    int resizes = 0;
    // Attached after the size is set, so that only minimising and restoring can be counted.
    window.OnResize = [&] { ++resizes; };
    window.Show();
    // Windows gives a minimised window a client area of 0 x 0, which must not replace the stored
    // 532 x 458.
    ShowWindow(Hwnd(), SW_MINIMIZE);
    EXPECT_TRUE(window.Minimized());
    ShowWindow(Hwnd(), SW_RESTORE);
    EXPECT_FALSE(window.Minimized());
    EXPECT_EQ(resizes, 0);
    EXPECT_EQ(window.ClientWidth(), 532);
    EXPECT_EQ(window.ClientHeight(), 458);
}

TEST_F(WindowTest, HiddenCursorOverTheClientAreaOnly)
{
    window.SetMenu(GameMenu());
    // Cursor -1 hides the pointer, but only for the hit test HTCLIENT; over the menu and the
    // caption it stays visible.
    const struct {
        int Cursor;
        WORD HitTest;
        bool Shown;
    } cases[] = {{-1, HTCLIENT, false}, {-1, HTMENU, true}, {-1, HTCAPTION, true}, {0, HTCLIENT, true}};
    for (const auto& test : cases) {
        window.SetCursor(test.Cursor);
        // Start from the other state, so that the message has to change it.
        SetCursor(test.Shown ? nullptr : LoadCursorW(nullptr, IDC_WAIT));
        // WM_SETCURSOR carries the hit test in the low word and the mouse message that caused it
        // in the high word.
        SendMessageW(Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(test.HitTest, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor() != nullptr, test.Shown) << "cursor " << test.Cursor << ", hit test " << test.HitTest;
    }
}

// The size the window had is the one the settings keep: the menu bar taken away while the window
// is destroyed does not grow the client area.
TEST_F(WindowTest, ClosingKeepsTheClientSize)
{
    window.SetMenu(GameMenu());
    window.SetClientWidth(512);
    window.SetClientHeight(448);
    window.Show();
    int resizes = 0;
    window.OnResize = [&] { ++resizes; };
    window.Close();
    EXPECT_EQ(resizes, 0);
    EXPECT_EQ(window.ClientWidth(), 512);
    EXPECT_EQ(window.ClientHeight(), 448);
}

TEST_F(WindowTest, CloseDestroysTheWindowAndEndsTheLoop)
{
    // Taken before the close, so that the system can still be asked about this very handle
    // afterwards.
    HWND handle = Hwnd();
    window.Close();
    EXPECT_TRUE(window.Closed());
    EXPECT_FALSE(IsWindow(handle));
    MSG message;
    // PM_REMOVE also takes the quit message off the thread's queue, which outlives this test.
    EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// The replay's keys by the characters they type (WM_CHAR, so by the user's layout); Home, Pause
// and the function keys by their keys; bit 30 of the flags marks the system's repeat. A taken key
// goes no further; every other key is left to the system.
TEST_F(WindowTest, TheReplaysKeysReachOnKeyDown)
{
    std::vector<std::pair<platform::ProgramKey, bool>> reported;
    window.OnKeyDown = [&](platform::ProgramKey key, bool repeat) {
        reported.emplace_back(key, repeat);
        return true;
    };
    constexpr LPARAM Repeat = 1 << 30;
    for (const wchar_t character : {L' ', L'.', L',', L'[', L']', L'z', L'\r'})
        SendMessageW(Hwnd(), WM_CHAR, character, 1);
    SendMessageW(Hwnd(), WM_CHAR, L'.', 1 | Repeat);
    SendMessageW(Hwnd(), WM_KEYDOWN, VK_HOME, 1 | Repeat);
    for (const WPARAM key : {VK_PAUSE, VK_F1, VK_F3, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9})
        SendMessageW(Hwnd(), WM_KEYDOWN, key, 1);
    SendMessageW(Hwnd(), WM_KEYDOWN, VK_SPACE, 1);
    using Key = platform::ProgramKey;
    const std::vector<std::pair<Key, bool>> expected{
        {Key::Space, false},        {Key::Period, false}, {Key::Comma, false}, {Key::LeftBracket, false},
        {Key::RightBracket, false}, {Key::Period, true},  {Key::Home, true},   {Key::Pause, false},
        {Key::F1, false},           {Key::F3, false},     {Key::F5, false},    {Key::F6, false},
        {Key::F7, false},           {Key::F8, false},     {Key::F9, false}};
    EXPECT_EQ(reported, expected);
}
