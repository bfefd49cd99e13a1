#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/devices/key_names.h"
#include "support/cases.h"
#include "support/painted_scene.h"
#include "support/sdl_dummy_fixture.h"
#include "support/still_keys_dialog.h"

namespace {

using SdlWindowTest = SdlDummyPlatform;

constexpr int MenuBar = 19;  // one 13 px line with its padding

SDL_Point WindowSize(SDL_Window* window)
{
    SDL_Point size{};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

// The client area is the window below the menu bar. (How OnResize follows the size is the
// window contract's, tests/platform/contract.)
TEST_F(SdlWindowTest, SettingTheClientSizeSizesTheWindowBelowTheMenuBar)
{
    window.SetClientWidth(512);
    EXPECT_EQ(WindowSize(sdlWindow).x, 512);
    EXPECT_EQ(WindowSize(sdlWindow).y, 224 + MenuBar);
    window.SetClientHeight(448);
    EXPECT_EQ(WindowSize(sdlWindow).y, 448 + MenuBar);
    HandleQueuedEvents();
    EXPECT_EQ(window.ClientWidth(), 512);
    EXPECT_EQ(window.ClientHeight(), 448);
}

// A dragged window's client area is what the menu bar leaves of it, down to nothing.
TEST_F(SdlWindowTest, ADraggedWindowsClientAreaIsWhatTheMenuBarLeaves)
{
    HandleQueuedEvents();
    int resizes = 0;
    window.OnResize = [&] { ++resizes; };
    struct Drag {
        int windowWidth, windowHeight, clientWidth, clientHeight;
    };
    for (const Drag drag : {Drag{300, 243, 300, 224}, Drag{300, 100, 300, 81}, Drag{120, 10, 120, 0}}) {
        const int before = resizes;
        SDL_SetWindowSize(sdlWindow, drag.windowWidth, drag.windowHeight);
        HandleQueuedEvents();
        EXPECT_EQ(resizes, before + 1) << drag.windowWidth << "x" << drag.windowHeight;
        EXPECT_EQ(window.ClientWidth(), drag.clientWidth);
        EXPECT_EQ(window.ClientHeight(), drag.clientHeight);
    }
}

TEST_F(SdlWindowTest, NoCursorMeansHiddenOverTheClientAreaOnly)
{
    window.Show();
    struct Case {
        int cursor, y;
        bool shown;
    };
    for (const Case c : {Case{-1, 100, false}, Case{-1, MenuBar - 1, true}, Case{-1, MenuBar, false},
                         Case{-1, 0, true}, Case{0, 100, true}}) {
        window.SetCursor(c.cursor);
        SDL_WarpMouseInWindow(sdlWindow, 40, c.y);
        HandleQueuedEvents();
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE, c.shown) << "cursor " << c.cursor << " at y " << c.y;
    }
}

// (That a flip shows the back surface pixel for pixel, stretched or not, is the display
// contract's, tests/platform/contract.) Above the client area, past the captions, the menu bar
// is a plain light grey.
TEST_F(SdlWindowTest, PastTheCaptionsTheMenuBarIsPlainGrey)
{
    window.Show();
    const auto display = platform.CreateDisplay("DXDraw1");
    ASSERT_TRUE(display->CanDraw());
    SDL_Renderer* renderer = window.Renderer();
    for (const SDL_Point size : {SDL_Point{256, 224}, SDL_Point{512, 448}}) {
        SizeAndPaint(window, *display, size.x, size.y);
        display->Flip();
        std::uint32_t bar[MenuBar] = {};
        const SDL_Rect column{size.x - 10, 0, 1, MenuBar};
        ASSERT_EQ(SDL_RenderReadPixels(renderer, &column, SDL_PIXELFORMAT_RGB888, bar, 4), 0);
        for (const std::uint32_t p : bar) {
            EXPECT_EQ(p >> 16 & 0xFF, p & 0xFF) << size.x << "x" << size.y;
            EXPECT_GT(p & 0xFF, 200u);
        }
    }
}

// SDL's renderer scales by whole factors exactly, so such a stretch of the whole scene is left to
// the flip: the back surface keeps the unscaled scene until then. Elsewhere the CPU stretches it.
TEST_F(SdlWindowTest, AtWholeFactorsTheStretchIsLeftToTheFlip)
{
    window.Show();
    const auto display = platform.CreateDisplay("DXDraw1");
    struct Case {
        int Width, Height;
        bool LeftToTheRenderer;
    };
    for (const Case c : {Case{512, 448, true}, Case{768, 448, true}, Case{300, 224, false}}) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height);
        platform::Surface& back = SizeAndPaint(window, *display, c.Width, c.Height);
        HandleQueuedEvents();
        const platform::Surface drawn = back;
        display->StretchBackSurface({0, 0, c.Width, c.Height}, {0, 0, 256, 224});
        EXPECT_EQ(back.Pixels() == drawn.Pixels(), c.LeftToTheRenderer);
    }
}

TEST_F(SdlWindowTest, VirtualKeysReadTheKeysOfTheLayout)
{
    using platform::sdl::ScancodeOf;
    struct Case {
        int virtualKey;
        SDL_Scancode key;
    };
    // The dummy driver has the US layout; codes no game key may be bound to have no key (the
    // Windows key, Alt, Escape and F11 stay the system's and the window's).
    for (const Case c : {Case{platform::VK_LEFT, SDL_SCANCODE_LEFT}, Case{platform::VK_UP, SDL_SCANCODE_UP},
                         Case{platform::VK_RIGHT, SDL_SCANCODE_RIGHT}, Case{platform::VK_DOWN, SDL_SCANCODE_DOWN},
                         Case{platform::VK_Z, SDL_SCANCODE_Z}, Case{platform::VK_X, SDL_SCANCODE_X},
                         Case{platform::VK_A, SDL_SCANCODE_A}, Case{platform::VK_S, SDL_SCANCODE_S},
                         Case{'0', SDL_SCANCODE_0}, Case{'9', SDL_SCANCODE_9},
                         Case{platform::VK_NUMPAD0, SDL_SCANCODE_KP_0},
                         Case{platform::VK_NUMPAD0 + 1, SDL_SCANCODE_KP_1},
                         Case{platform::VK_NUMPAD0 + 9, SDL_SCANCODE_KP_9},
                         Case{platform::VK_HOME, SDL_SCANCODE_HOME}, Case{0x5B, SDL_SCANCODE_UNKNOWN},
                         Case{0x12, SDL_SCANCODE_UNKNOWN}, Case{0x1B, SDL_SCANCODE_UNKNOWN},
                         Case{0x7A, SDL_SCANCODE_UNKNOWN}}) {
        EXPECT_EQ(ScancodeOf(c.virtualKey), c.key) << c.virtualKey;
        EXPECT_EQ(platform.Sys().GetKeyState(c.virtualKey), 0) << "nothing is held";
    }
}

TEST_F(SdlWindowTest, EveryKeyAGameKeyMayHaveIsAKeyOfItsOwn)
{
    std::set<SDL_Scancode> seen;
    for (const platform::KeyName& key : platform::KeyNames()) {
        const SDL_Scancode scancode = platform::sdl::ScancodeOf(key.VirtualKey);
        EXPECT_NE(scancode, SDL_SCANCODE_UNKNOWN) << key.Name;
        EXPECT_TRUE(seen.insert(scancode).second) << key.Name << " shares its key";
    }
}

// A controller's Start reaches the program's keys (the pause); not while the keys dialog shows,
// under which the game stands still.
TEST_F(SdlWindowTest, ControllerStartReachesOnKeyDownButNotUnderTheKeysDialog)
{
    int starts = 0;
    window.OnKeyDown = [&](platform::ProgramKey key, bool) {
        starts += key == platform::ProgramKey::ControllerStart;
        return true;
    };
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    window.HandleEvent(event);
    EXPECT_EQ(starts, 0) << "Back is read as held, by live play";
    event.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    window.HandleEvent(event);
    EXPECT_EQ(starts, 1);
    StillKeysDialog dialog({{"fire", "撃つ", {}, {}, false}});
    ASSERT_TRUE(window.ShowKeysDialog(&dialog));
    window.HandleEvent(event);
    EXPECT_EQ(starts, 1) << "Start under the dialog";
    window.ShowKeysDialog(nullptr);
    window.HandleEvent(event);
    EXPECT_EQ(starts, 2);
}

struct ReportedKeyCase {
    const char* Name;
    SDL_Keycode Sym;
    Uint16 Mod;
    Uint8 Repeat;
    bool Reported;
    platform::ProgramKey Key;
};

class SdlReportedKeys : public SdlDummyPlatform, public testing::WithParamInterface<ReportedKeyCase> {};

// The replay's keys by the characters they type; with Ctrl, Alt or the system key they are other
// commands, and every other key is the game's.
TEST_P(SdlReportedKeys, ReachOnKeyDownByTheirCharacter)
{
    const ReportedKeyCase& c = GetParam();
    std::vector<std::pair<platform::ProgramKey, bool>> reported;
    window.OnKeyDown = [&](platform::ProgramKey key, bool repeat) {
        reported.emplace_back(key, repeat);
        return true;
    };
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = c.Sym;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(c.Sym);
    event.key.keysym.mod = c.Mod;
    event.key.repeat = c.Repeat;
    window.HandleEvent(event);
    event.type = SDL_KEYUP;
    window.HandleEvent(event);
    if (!c.Reported) {
        EXPECT_TRUE(reported.empty());
        return;
    }
    ASSERT_EQ(reported.size(), 1u) << "a key down, not its release";
    EXPECT_EQ(reported[0].first, c.Key);
    EXPECT_EQ(reported[0].second, c.Repeat != 0);
}

using Key = platform::ProgramKey;
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlReportedKeys,
    testing::Values(ReportedKeyCase{"Space", SDLK_SPACE, KMOD_NONE, 0, true, Key::Space},
                    ReportedKeyCase{"Period", SDLK_PERIOD, KMOD_NONE, 0, true, Key::Period},
                    ReportedKeyCase{"HeldComma", SDLK_COMMA, KMOD_NONE, 1, true, Key::Comma},
                    ReportedKeyCase{"LeftBracket", SDLK_LEFTBRACKET, KMOD_NONE, 0, true, Key::LeftBracket},
                    ReportedKeyCase{"RightBracket", SDLK_RIGHTBRACKET, KMOD_NONE, 0, true, Key::RightBracket},
                    ReportedKeyCase{"Home", SDLK_HOME, KMOD_NONE, 0, true, Key::Home},
                    ReportedKeyCase{"ShiftedHome", SDLK_HOME, KMOD_LSHIFT, 0, true, Key::Home},
                    ReportedKeyCase{"CtrlPeriod", SDLK_PERIOD, KMOD_LCTRL, 0, false, Key::Period},
                    ReportedKeyCase{"AltSpace", SDLK_SPACE, KMOD_LALT, 0, false, Key::Space},
                    ReportedKeyCase{"GuiHome", SDLK_HOME, KMOD_LGUI, 0, false, Key::Home},
                    ReportedKeyCase{"AGameKey", SDLK_z, KMOD_NONE, 0, false, Key::Space},
                    ReportedKeyCase{"AnArrow", SDLK_RIGHT, KMOD_NONE, 0, false, Key::Space}),
    CaseName());

}  // namespace
