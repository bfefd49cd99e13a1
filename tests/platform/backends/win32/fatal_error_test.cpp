#include <atomic>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/desktop.h"
#include "platform/fatal_error.h"
#include "win32_fixture.h"

#include <windows.h>

namespace {

class FatalError : public testing::Test {
protected:
    FatalError() { DropQuitMessages(); }
    ~FatalError() override { platform::SetFatalErrorBox(nullptr); }
};

// A failure that ends the program, before its window exists (start-up) or while it runs (the
// joystick component's halt): with the backend's box given, as the program's main gives it, a
// message box with no owner shows the text and waits for its button, and the same text is on
// standard error for a program started from a console.
TEST_F(FatalError, ShowsAMessageBoxThatWaitsForItsButton)
{
    const std::string text = "ウィンドウを作れません";
    std::atomic<HWND> box = nullptr;
    std::wstring shown;
    std::thread user([&] {
        for (int tries = 0; tries < 400 && box == nullptr; ++tries) {
            box = FindWindowW(L"#32770", L"tavrin");
            if (box == nullptr) Sleep(25);
        }
        if (box == nullptr) return;
        wchar_t buffer[128] = {};
        // The box's text is its static control 0xFFFF.
        GetDlgItemTextW(box, 0xFFFF, buffer, 128);
        shown = buffer;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    platform::SetFatalErrorBox(platform::DesktopErrorBox);
    testing::internal::CaptureStderr();
    platform::ShowFatalError(text);
    const std::string printed = testing::internal::GetCapturedStderr();
    user.join();
    ASSERT_NE(box.load(), nullptr) << "no message box titled tavrin";
    EXPECT_EQ(shown, L"ウィンドウを作れません");
    EXPECT_EQ(printed, text + "\n");
    EXPECT_FALSE(IsWindow(box)) << "the box is closed once its button is pressed";
}

}  // namespace
