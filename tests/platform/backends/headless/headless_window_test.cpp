#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/backends/headless/headless.h"
#include "platform/error.h"

namespace {

using platform::ErrorChoice;

// Fullscreen gives the client area the screen's whole multiple of the scene, raising OnResize
// as any change does, and leaving it gives back the size the window had, or the one asked for
// meanwhile.
TEST(HeadlessWindow, FullscreenFitsTheSceneAndLeavingGivesTheSizeBack)
{
    platform::headless::HeadlessWindow window;
    std::vector<std::pair<int, int>> sizes;
    window.OnResize = [&] { sizes.emplace_back(window.ClientWidth(), window.ClientHeight()); };
    window.SetClientWidth(300);
    window.SetClientHeight(250);
    window.ScreenWidth = 1280;
    window.ScreenHeight = 720;

    window.SetFullscreen(true);
    EXPECT_TRUE(window.Fullscreen());
    window.SetFullscreen(true);
    window.SetFullscreen(false);
    EXPECT_FALSE(window.Fullscreen());
    window.SetFullscreen(true);
    window.SetClientWidth(512);
    window.SetClientHeight(448);
    EXPECT_EQ(window.ClientWidth(), 768) << "a size asked for in fullscreen waits for leaving";
    window.SetFullscreen(false);

    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{
                         {300, 0}, {300, 250}, {768, 672}, {300, 250}, {768, 672}, {512, 448}}));
}

// The box's answers come from the test in turn, then 再試行; 終了 closes the window and sets the
// exit code, 再試行 leaves both as they were.
TEST(HeadlessApplication, TheErrorBoxAnswersAsTheTestSaysAndQuitEndsWithStatusOne)
{
    platform::headless::HeadlessApplication app;
    app.ErrorAnswers = {ErrorChoice::Retry};
    app.ShowException(std::runtime_error("一つ目"));
    EXPECT_FALSE(app.Main().Closed);
    EXPECT_EQ(app.ExitCode(), 0);
    app.ShowException(std::runtime_error("二つ目"));
    EXPECT_FALSE(app.Main().Closed) << "with no answer left the box is answered 再試行";
    app.ErrorAnswers = {ErrorChoice::Quit};
    app.ShowException(platform::Error("三つ目"));
    EXPECT_TRUE(app.Main().Closed);
    EXPECT_EQ(app.ExitCode(), 1);
    EXPECT_EQ(app.ErrorChoices, (std::vector<ErrorChoice>{ErrorChoice::Retry, ErrorChoice::Retry, ErrorChoice::Quit}));
    EXPECT_EQ(app.Errors, (std::vector<std::string>{"一つ目", "二つ目", "三つ目"}));
}

}  // namespace
