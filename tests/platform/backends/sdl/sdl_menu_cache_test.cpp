#include <cstdint>
#include <vector>

#include "support/sdl_dummy_fixture.h"

namespace {

constexpr int MenuBar = 19;

const std::vector<platform::MenuItem> GameMenu{
    {"File1", "ファイル", nullptr, {{"Exit1", "終了", [] {}, {}}}},
    {"Show1", "画面", nullptr, {{"N1", "標準", [] {}, {}}, {"N2", "２倍", [] {}, {}}}},
};
const std::vector<platform::MenuItem> OtherMenu{{"Help1", "Help", [] {}, {}}};

class SdlMenuCacheTest : public SdlDummyPlatform {
protected:
    void SetUp() override
    {
        window.SetMenu(GameMenu);
        window.Show();
        display->SetSurfaceWidth(256);
        display->SetSurfaceHeight(224);
    }

    // One frame presented; the menu bar's pixels as the window shows them.
    std::vector<std::uint32_t> FlipAndReadBar()
    {
        display->Flip();
        std::vector<std::uint32_t> bar(static_cast<std::size_t>(window.ClientWidth()) * MenuBar);
        const SDL_Rect area{0, 0, window.ClientWidth(), MenuBar};
        EXPECT_EQ(SDL_RenderReadPixels(window.Renderer(), &area, SDL_PIXELFORMAT_RGB888, bar.data(), area.w * 4), 0)
            << SDL_GetError();
        return bar;
    }

    struct Bars {
        std::vector<std::uint32_t> Drawn;  // the last frame ImGui drew
        std::vector<std::uint32_t> Kept;   // a frame shown from the texture
        bool Settled = false;
    };

    // Flips until ImGui stops drawing the bar.
    Bars Settle()
    {
        Bars bars;
        for (int frame = 0; frame < 10; ++frame) {
            const int before = window.MenuBar().Redraws();
            std::vector<std::uint32_t> shown = FlipAndReadBar();
            if (window.MenuBar().Redraws() != before) {
                bars.Drawn = std::move(shown);
                continue;
            }
            bars.Kept = std::move(shown);
            bars.Settled = true;
            return bars;
        }
        return bars;
    }

    std::unique_ptr<platform::Display> display = platform.CreateDisplay("DXDraw1");
};

// New items are drawn, and the kept bar is exactly the one ImGui drew, pixel for pixel.
TEST_F(SdlMenuCacheTest, TheKeptBarIsPixelForPixelTheBarImGuiDrew)
{
    std::vector<std::vector<std::uint32_t>> looks;
    for (const std::vector<platform::MenuItem>* menu : {&GameMenu, &OtherMenu, &GameMenu}) {
        window.SetMenu(*menu);
        const Bars bars = Settle();
        ASSERT_TRUE(bars.Settled) << "ImGui still draws the bar at every frame";
        ASSERT_FALSE(bars.Drawn.empty());
        EXPECT_EQ(bars.Kept, bars.Drawn) << "menu " << menu->front().Name;
        looks.push_back(bars.Kept);
    }
    EXPECT_NE(looks[0], looks[1]) << "other captions should show";
    EXPECT_EQ(looks[0], looks[2]);
}

TEST_F(SdlMenuCacheTest, ASettledBarIsDrawnAgainAfterAnEventOrAResize)
{
    ASSERT_TRUE(Settle().Settled);
    const int settled = window.MenuBar().Redraws();
    for (int frame = 0; frame < 5; ++frame) FlipAndReadBar();
    EXPECT_EQ(window.MenuBar().Redraws(), settled) << "nothing changed";

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_Z;
    window.HandleEvent(key);
    FlipAndReadBar();
    EXPECT_EQ(window.MenuBar().Redraws(), settled + 1) << "after a key";

    ASSERT_TRUE(Settle().Settled);
    key.key.repeat = 1;
    window.HandleEvent(key);
    const int beforeRepeat = window.MenuBar().Redraws();
    FlipAndReadBar();
    EXPECT_EQ(window.MenuBar().Redraws(), beforeRepeat) << "a key's repeat changes nothing";

    window.SetClientWidth(512);
    HandleQueuedEvents();
    const int beforeResize = window.MenuBar().Redraws();
    const std::vector<std::uint32_t> wide = FlipAndReadBar();
    EXPECT_EQ(window.MenuBar().Redraws(), beforeResize + 1) << "after a resize";
    const Bars bars = Settle();
    ASSERT_TRUE(bars.Settled);
    EXPECT_EQ(bars.Kept.size(), std::size_t{512} * MenuBar);
    EXPECT_EQ(bars.Kept, bars.Drawn);
}

// A key the window's OnKeyDown takes (the replay's controls) goes no further: ImGui never sees
// it. One it leaves goes on as before.
TEST_F(SdlMenuCacheTest, AKeyTheProgramTakesDoesNotReachTheBar)
{
    bool take = true;
    window.OnKeyDown = [&](platform::ProgramKey, bool) { return take; };
    ASSERT_TRUE(Settle().Settled);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    const int settled = window.MenuBar().Redraws();
    window.HandleEvent(key);
    FlipAndReadBar();
    EXPECT_EQ(window.MenuBar().Redraws(), settled) << "a taken key";
    take = false;
    window.HandleEvent(key);
    FlipAndReadBar();
    EXPECT_EQ(window.MenuBar().Redraws(), settled + 1) << "a key left to the window";
}

// The overlay's line is drawn by ImGui over the scene at every present while it shows, and the bar
// looks as it did; without it the bar settles again.
TEST_F(SdlMenuCacheTest, WhileTheOverlayShowsImGuiDrawsEveryPresent)
{
    const Bars before = Settle();
    ASSERT_TRUE(before.Settled);
    window.SetOverlay("frame 1/2  1x");
    for (int frame = 0; frame < 5; ++frame) {
        const int redraws = window.MenuBar().Redraws();
        EXPECT_EQ(FlipAndReadBar(), before.Kept);
        EXPECT_EQ(window.MenuBar().Redraws(), redraws + 1);
    }
    window.SetOverlay("");
    const Bars after = Settle();
    ASSERT_TRUE(after.Settled);
    EXPECT_EQ(after.Kept, before.Kept);
}

}  // namespace
