/*
 * Checks how a window's state gets into the settings and back, on headless windows that need no
 * screen. The table tests play some actions on a window, take its state with WithWindow, and give
 * it to a second window with RestoreWindow, as the next run would. The KeptWindow tests run the
 * whole loop with RunKeepingWindow and look at the file on the disk. Their events are posted
 * before the loop starts and run inside it; the last thing each event does is close the main
 * window so that the loop ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/backends/headless/headless.h"
#include "program/settings_window.h"
#include "support/cases.h"
#include "support/runner_fixture.h"

// The window's last state is what the next run starts with: the size chosen or dragged, and
// fullscreen, whose own size is the screen's and never kept as the window's.
namespace {

namespace fs = std::filesystem;
using platform::headless::HeadlessApplication;
using platform::headless::HeadlessWindow;
using program::Settings;

// Width and height are the window's own size even when fullscreen is true.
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
    // Compared as a whole, so the settings that have nothing to do with the window must still be
    // the defaults.
    Settings Kept;
};

// The last row drags the window to 0x0 and expects 256x224: a window with no area has no size
// worth keeping, and the settings reader takes only 1 to 8192 a side.
const Case Cases[] = {
    {"nothing", [](HeadlessWindow&) {}, Sized(256, 224)},
    {"doubled", [](HeadlessWindow& w) { w.SetClientWidth(512); w.SetClientHeight(448); }, Sized(512, 448)},
    {"dragged", [](HeadlessWindow& w) { w.DragClientSize(398, 364); }, Sized(398, 364)},
    {"fullscreen", [](HeadlessWindow& w) { w.SetFullscreen(true); }, Sized(256, 224, true)},
    {"dragged, then fullscreen",
     [](HeadlessWindow& w) {
         // The size need not keep the picture's proportions, and going fullscreen afterwards must
         // not replace it with the screen's.
         w.DragClientSize(900, 300);
         w.SetFullscreen(true);
     },
     Sized(900, 300, true)},
    {"doubled while fullscreen",
     [](HeadlessWindow& w) {
         // Sizes set while fullscreen are for the window underneath, so they are kept and
         // fullscreen stays on.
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

// Goes through two runs: the state left by the first window must be what the second starts with
// and would keep in its turn.
TEST_P(WindowSettings, KeepTheLastStateAndGiveItBack)
{
    HeadlessWindow played;
    // Starts the window from the same defaults that WithWindow is given below, so any difference
    // in the result comes from Play.
    program::RestoreWindow(played, Settings{});
    GetParam().Play(played);
    const Settings kept = program::WithWindow(Settings{}, played);
    EXPECT_EQ(kept, GetParam().Kept);

    HeadlessWindow next;
    program::RestoreWindow(next, kept);
    EXPECT_EQ(next.Fullscreen(), kept.Fullscreen);
    EXPECT_EQ(program::WithWindow(Settings{}, next), kept) << "the next run keeps it again";
    // The size is looked at only after leaving fullscreen, since that is when the window's own
    // size shows. For the row dragged to 900x300 and then made fullscreen, it must be 900x300
    // here.
    next.SetFullscreen(false);
    EXPECT_EQ(next.ClientWidth(), kept.ClientWidth);
    EXPECT_EQ(next.ClientHeight(), kept.ClientHeight);
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowSettings, testing::ValuesIn(Cases), CaseName());

// WithWindow starts from the settings it is given and replaces only the window's part. If it
// started from defaults, saving at the end of a run would lose the player's bindings.
TEST(WindowSettings, KeysAndButtonsAreLeftAsTheyWere)
{
    Settings bound;
    bound.Keys[5] = {'C'};
    bound.Buttons = {program::Bindings{2}, program::Bindings{3}};
    HeadlessWindow window;
    program::RestoreWindow(window, bound);
    window.SetFullscreen(true);
    Settings expected = bound;
    expected.Fullscreen = true;
    EXPECT_EQ(program::WithWindow(bound, window), expected);
}

// The loop with the settings file in a folder of the test's own.
class KeptWindow : public testing::Test {
protected:
    // The folder is removed but not made, so each test starts without a file and the settings file
    // has to make its own folder. The test's name in the path keeps tests from sharing one.
    void SetUp() override
    {
        dir_ = fs::path(TAVRIN_BINARY_DIR) / "settings-window-test" / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Each call gives a new settings file object on the same folder, so reading from a second one
    // shows what reached the disk. The callback holds this fixture, so the object must not outlive
    // the test.
    program::SettingsFile Open()
    {
        return program::SettingsFile(dir_.string(), [this](const std::string& line) { told_.push_back(line); });
    }
    std::string Kept() const { return fs::exists(File()) ? runner_test::ReadAll(File()) : "(no file)"; }
    fs::path File() const { return dir_ / "settings.ini"; }

    fs::path dir_;
    std::vector<std::string> told_;
    HeadlessApplication app_;
};

TEST_F(KeptWindow, WhenTheLoopEnds)
{
    program::SettingsFile settings = Open();
    program::RestoreWindow(app_.Main(), settings.Read());
    // Posted now but run inside RunKeepingWindow, so it sees the loop while it is going. It
    // captures by reference, and what it uses lives until the test's end.
    app_.PostEvent([&] {
        app_.Main().DragClientSize(398, 364);
        EXPECT_EQ(Kept(), "(no file)") << "written only at the end";
        app_.Main().Close();
    });
    program::RunKeepingWindow(app_, settings);
    EXPECT_EQ(Open().Read(), Sized(398, 364));
    EXPECT_TRUE(told_.empty()) << told_.front();
}

// The system may end the process as soon as the session's end is answered: the settings are
// written then, after what was there to finish first (the recording), and the handler is the
// application's own again once the loop is over.
TEST_F(KeptWindow, WhenTheSessionEnds)
{
    std::vector<std::string> finished;
    // Must be set before the loop starts, as the loop puts its own handling round it. It notes the
    // file's state at the moment it runs, which shows the order: "(no file)" means nothing was
    // saved before it.
    app_.OnSessionEnd = [&] { finished.push_back("recording; settings: " + Kept()); };
    program::SettingsFile settings = Open();
    program::RestoreWindow(app_.Main(), settings.Read());
    app_.PostEvent([&] {
        app_.Main().SetFullscreen(true);
        // Stands for the system announcing the session's end during the loop: the handler set
        // above runs first, then the settings are written, both before this call returns.
        app_.OnSessionEnd();
        finished.push_back("settings: " + Kept());
        app_.Main().Close();
    });
    program::RunKeepingWindow(app_, settings);
    // One entry from the handler and one from the event. The first saw no file and the second the
    // finished one.
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0], "recording; settings: (no file)");
    EXPECT_EQ(finished[1], "settings: " + program::SettingsText(Sized(256, 224, true)));
    app_.OnSessionEnd();
    EXPECT_EQ(finished.size(), 3u) << "the application's handler is back";
    EXPECT_TRUE(told_.empty()) << told_.front();
}

}  // namespace
