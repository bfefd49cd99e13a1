#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/desktop.h"
#include "platform/backends/win32/win32_system.h"
#include "support/cases.h"
#include "win32_fixture.h"

#include <windows.h>

namespace {

struct FatalCase {
    const char* Name;
    std::function<void(const std::string& text)> Show;
};

class FatalError : public testing::TestWithParam<FatalCase> {
protected:
    FatalError() { DropQuitMessages(); }
};

// A failure that ends the program, before its window exists (start-up) or while it runs (the
// joystick component's halt, through the system): a message box with no owner shows the text and
// waits for its button, and the same text is on standard error for a program started from a
// console.
TEST_P(FatalError, ShowsAMessageBoxThatWaitsForItsButton)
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
    testing::internal::CaptureStderr();
    GetParam().Show(text);
    const std::string printed = testing::internal::GetCapturedStderr();
    user.join();
    ASSERT_NE(box.load(), nullptr) << "no message box titled tavrin";
    EXPECT_EQ(shown, L"ウィンドウを作れません");
    EXPECT_EQ(printed, text + "\n");
    EXPECT_FALSE(IsWindow(box)) << "the box is closed once its button is pressed";
}

INSTANTIATE_TEST_SUITE_P(
    Win32, FatalError,
    testing::Values(FatalCase{"StartUp", [](const std::string& text) { platform::ShowFatalError(text); }},
                    FatalCase{"System",
                              [](const std::string& text) {
                                  platform::win32::Win32System system;
                                  system.ShowFatalError(text);
                              }}),
    CaseName());

}  // namespace
