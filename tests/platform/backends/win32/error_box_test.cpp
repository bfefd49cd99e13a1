#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "support/cases.h"
#include "win32_fixture.h"

namespace {

// What the user does to the box (or, for the owner's close, to the main window under it).
struct AnswerCase {
    const char* Name;
    std::function<void(HWND box, HWND owner)> Answer;
    bool Quits;
};

class ErrorBox : public testing::TestWithParam<AnswerCase> {
protected:
    ErrorBox() { DropQuitMessages(); }

    platform::win32::Win32Window window;
    platform::win32::Win32Application app{window};
};

// The default error handler's box: the text, the buttons 再試行 and 終了, the main window enabled
// under it; 再試行 (its button or Return) leaves the program running, 終了 (its button, Escape, the
// box's close or the main window's) closes the window and sets the exit code 1.
TEST_P(ErrorBox, OffersRetryAndQuit)
{
    const HWND owner = static_cast<HWND>(window.Handle());
    window.Show();
    std::atomic<HWND> box = nullptr;
    std::wstring shown, retry, quit;
    bool ownerEnabled = false;
    std::thread user([&] {
        for (int tries = 0; tries < 400 && box == nullptr; ++tries) {
            box = FindWindowW(L"#32770", L"tavrin");
            if (box == nullptr) Sleep(25);
        }
        if (box == nullptr) return;
        // The labels are set as the box activates.
        Sleep(200);
        wchar_t buffer[256] = {};
        GetDlgItemTextW(box, 0xFFFF, buffer, 256);
        shown = buffer;
        GetDlgItemTextW(box, IDRETRY, buffer, 256);
        retry = buffer;
        GetDlgItemTextW(box, IDCANCEL, buffer, 256);
        quit = buffer;
        ownerEnabled = IsWindowEnabled(owner) != FALSE;
        GetParam().Answer(box, owner);
    });
    testing::internal::CaptureStderr();
    app.ShowException(std::runtime_error("画像リストファイルを読み込めません"));
    const std::string printed = testing::internal::GetCapturedStderr();
    user.join();
    ASSERT_NE(box.load(), nullptr) << "no message box titled tavrin";
    EXPECT_EQ(shown, L"画像リストファイルを読み込めません");
    EXPECT_EQ(retry, L"再試行");
    EXPECT_EQ(quit, L"終了");
    EXPECT_TRUE(ownerEnabled) << "the main window can still be closed";
    EXPECT_EQ(printed, "画像リストファイルを読み込めません\n");
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(window.Closed(), GetParam().Quits);
    EXPECT_EQ(app.ExitCode(), GetParam().Quits ? 1 : 0);
}

void Command(HWND box, WPARAM id) { PostMessageW(box, WM_COMMAND, id, 0); }

void Key(HWND box, WPARAM key)
{
    PostMessageW(GetDlgItem(box, IDRETRY), WM_KEYDOWN, key, 0);
    PostMessageW(GetDlgItem(box, IDRETRY), WM_KEYUP, key, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Win32, ErrorBox,
    testing::Values(AnswerCase{"RetryButton", [](HWND box, HWND) { Command(box, IDRETRY); }, false},
                    AnswerCase{"ReturnKey", [](HWND box, HWND) { Key(box, VK_RETURN); }, false},
                    AnswerCase{"QuitButton", [](HWND box, HWND) { Command(box, IDCANCEL); }, true},
                    AnswerCase{"EscapeKey", [](HWND box, HWND) { Key(box, VK_ESCAPE); }, true},
                    AnswerCase{"BoxClosed", [](HWND box, HWND) { PostMessageW(box, WM_CLOSE, 0, 0); }, true},
                    AnswerCase{"MainWindowClosed", [](HWND, HWND owner) { PostMessageW(owner, WM_CLOSE, 0, 0); },
                               true}),
    CaseName());

}  // namespace
