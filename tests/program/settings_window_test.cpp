#include <gtest/gtest.h>

#include <functional>

#include "platform/backends/headless/headless.h"
#include "program/settings_window.h"
#include "support/cases.h"

// The window's last state is what the next run starts with: the size chosen or dragged, and
// fullscreen, whose own size is the screen's and never kept as the window's.
namespace {

using platform::headless::HeadlessWindow;
using program::Settings;

Settings Sized(int width, int height, bool fullscreen = false)
{
    Settings settings;
    settings.ClientWidth = width;
    settings.ClientHeight = height;
    settings.Fullscreen = fullscreen;
    return settings;
}

struct Case {
    const char* Name;
    std::function<void(HeadlessWindow&)> Play;  // what the player did to a window at 標準
    Settings Kept;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.Name; }

const Case Cases[] = {
    {"nothing", [](HeadlessWindow&) {}, Sized(256, 224)},
    {"doubled", [](HeadlessWindow& w) { w.SetClientWidth(512); w.SetClientHeight(448); }, Sized(512, 448)},
    {"dragged", [](HeadlessWindow& w) { w.DragClientSize(398, 364); }, Sized(398, 364)},
    {"fullscreen", [](HeadlessWindow& w) { w.SetFullscreen(true); }, Sized(256, 224, true)},
    {"dragged, then fullscreen",
     [](HeadlessWindow& w) {
         w.DragClientSize(900, 300);
         w.SetFullscreen(true);
     },
     Sized(900, 300, true)},
    {"doubled while fullscreen",
     [](HeadlessWindow& w) {
         w.SetFullscreen(true);
         w.SetClientWidth(512);
         w.SetClientHeight(448);
     },
     Sized(512, 448, true)},
    {"fullscreen and back",
     [](HeadlessWindow& w) {
         w.DragClientSize(398, 364);
         w.SetFullscreen(true);
         w.SetFullscreen(false);
     },
     Sized(398, 364)},
    {"minimised to nothing", [](HeadlessWindow& w) { w.DragClientSize(0, 0); }, Sized(256, 224)},
};

class WindowSettings : public testing::TestWithParam<Case> {};

TEST_P(WindowSettings, KeepTheLastStateAndGiveItBack)
{
    HeadlessWindow played;
    program::RestoreWindow(played, Settings{});
    GetParam().Play(played);
    const Settings kept = program::WithWindow(Settings{}, played);
    EXPECT_EQ(kept, GetParam().Kept);

    HeadlessWindow next;
    program::RestoreWindow(next, kept);
    EXPECT_EQ(next.Fullscreen(), kept.Fullscreen);
    EXPECT_EQ(program::WithWindow(Settings{}, next), kept) << "the next run keeps it again";
    next.SetFullscreen(false);
    EXPECT_EQ(next.ClientWidth(), kept.ClientWidth);
    EXPECT_EQ(next.ClientHeight(), kept.ClientHeight);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowSettings, testing::ValuesIn(Cases), CaseName());

TEST(WindowSettings, KeysAndButtonsAreLeftAsTheyWere)
{
    Settings bound;
    bound.Keys[5] = 'C';
    bound.Buttons = {2, 3};
    HeadlessWindow window;
    program::RestoreWindow(window, bound);
    window.SetFullscreen(true);
    Settings expected = bound;
    expected.Fullscreen = true;
    EXPECT_EQ(program::WithWindow(bound, window), expected);
}

}  // namespace
