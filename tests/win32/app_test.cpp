#include <stdexcept>
#include <string>
#include <vector>

#include "win32_fixture.h"

using AppTest = WindowTest;

// Done false: the idle event comes again at once. Done true: the loop waits for a message and
// then idles again.
TEST_F(AppTest, IdleEventFollowsDone)
{
    std::vector<bool> visible;
    app.OnIdle = [&](bool& done) {
        visible.push_back(IsWindowVisible(Hwnd()) != FALSE);
        switch (visible.size()) {
        case 1: done = false; break;
        case 2: PostMessageW(Hwnd(), WM_NULL, 0, 0); break;
        default: window.Close(); break;
        }
    };
    app.Run();
    EXPECT_EQ(visible, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(app.Errors.empty());
}

// A failing idle event reaches the error handler and the loop goes on; Done keeps the value it
// had when the handler failed.
TEST_F(AppTest, FailingIdleEventGoesToTheErrorHandler)
{
    int calls = 0;
    app.OnIdle = [&](bool& done) {
        ++calls;
        if (calls == 1) {
            done = false;
            throw std::runtime_error("画像リストファイルを読み込めません");
        }
        if (calls == 2) {
            PostMessageW(Hwnd(), WM_NULL, 0, 0);
            throw std::runtime_error("もう一度");
        }
        window.Close();
    };
    app.Run();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(app.Errors, (std::vector<std::string>{"画像リストファイルを読み込めません", "もう一度"}));
}

TEST_F(AppTest, MenuCommandInTheQueueRunsItsHandlerInTheLoop)
{
    window.SetMenu({{"Exit1", "終了", [this] { window.Close(); }, {}}});
    int calls = 0;
    app.OnIdle = [&](bool&) {
        if (++calls == 1) PostMessageW(Hwnd(), WM_COMMAND, MAKEWPARAM(GetMenuItemID(GetMenu(Hwnd()), 0), 0), 0);
    };
    app.Run();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(window.Closed());
}
