#pragma once

#include <exception>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backends/win32/win32_app.h"
#include "platform/backends/win32/win32_window.h"

#include <windows.h>

// The application with its error handler recording instead of showing a message box, which
// would wait for a click.
class RecordingApplication : public platform::win32::Win32Application {
public:
    using Win32Application::Win32Application;
    void ShowException(const std::exception& error) override { Errors.emplace_back(error.what()); }

    std::vector<std::string> Errors;
};

// The window of a test before was destroyed with its fixture, which asked its loop to end: that
// request must not end this test's loop, nor a message box of it at once.
inline void DropQuitMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// A real window of the system with the game's menu, and its application.
class WindowTest : public testing::Test {
protected:
    WindowTest() { DropQuitMessages(); }

    HWND Hwnd() { return static_cast<HWND>(window.Handle()); }

    RECT ClientRect()
    {
        RECT client{};
        GetClientRect(Hwnd(), &client);
        return client;
    }

    // Sends a menu command for the item at `position` of the bar's sub-menu `popup`.
    void ClickMenu(int popup, int position)
    {
        const UINT id = GetMenuItemID(GetSubMenu(GetMenu(Hwnd()), popup), position);
        SendMessageW(Hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }

    std::vector<platform::MenuItem> GameMenu()
    {
        return {
            {"File1", "ファイル", {}, {{"Exit1", "終了", [this] { clicks.push_back("Exit1"); }, {}}}},
            {"Show1", "画面", {}, {{"N1", "標準", [this] { clicks.push_back("N1"); }, {}},
                                   {"N2", "２倍", [this] { clicks.push_back("N2"); }, {}}}},
        };
    }

    platform::win32::Win32Window window;
    RecordingApplication app{window};
    std::vector<std::string> clicks;
};
