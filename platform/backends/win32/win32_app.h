#pragma once

#include <string>

#include "platform/app.h"
#include "platform/backends/win32/win32_handles.h"
#include "platform/backends/win32/win32_window.h"

namespace platform::win32 {

// An error for the user: on standard error (for a program started from a console), then in a modal
// message box over owner (nullptr: none) with the choices 再試行 (Return) and 終了 (Escape, or the
// box closed); the owner stays enabled, so the main window can be closed while the box shows.
ErrorChoice AskErrorBox(WindowHandle owner, const std::string& text);

// The Windows message loop with the idle event, and the default error handler.
class Win32Application : public Application {
public:
    // The title of the error message box: the program's name, as the system shows it elsewhere.
    static constexpr const char* Title = "tavrin";

    explicit Win32Application(Win32Window& window);

    Window& MainWindow() override { return window_; }
    // Shows the window and runs the loop until the window is destroyed. Menus, message boxes and
    // moving or sizing the window run loops of their own, in which no idle event comes.
    void Run() override;
    // A message box over the window with its two choices, and standard error.
    void ShowException(const std::exception& error) override;

private:
    Win32Window& window_;
};

}  // namespace platform::win32
