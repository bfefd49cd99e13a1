#include <vector>

#include "win32_fixture.h"

using AppTest = WindowTest;

// The loop shows the window before its first idle event. (The loop's rules are the application
// contract's, tests/platform/contract.)
TEST_F(AppTest, RunShowsTheWindowBeforeTheFirstIdle)
{
    std::vector<bool> visible;
    app.OnIdle = [&](bool& done) {
        visible.push_back(IsWindowVisible(Hwnd()) != FALSE);
        done = false;
        if (visible.size() == 2) window.Close();
    };
    EXPECT_FALSE(IsWindowVisible(Hwnd()));
    app.Run();
    EXPECT_EQ(visible, (std::vector<bool>{true, true}));
    EXPECT_TRUE(app.Errors.empty());
}
