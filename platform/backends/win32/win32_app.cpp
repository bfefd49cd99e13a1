#include "platform/backends/win32/win32_app.h"

#include <atomic>

#include "platform/desktop.h"
#include "platform/messages/error_report.h"
#include "platform/messages/message_text.h"
#include "platform/backends/win32/win32_text.h"

#include <windows.h>

namespace platform::win32 {

namespace {

// The window the console's events close; they come on a thread of their own.
std::atomic<HWND> ConsoleWindow{nullptr};

// Ctrl+C and Ctrl+Break close the window as its close command does. When the console closes or
// the session ends, the process is ended as soon as this returns: it waits for the loop to finish
// and the program to exit, which ends this thread too.
BOOL WINAPI OnConsoleEvent(DWORD event)
{
    const HWND window = ConsoleWindow.load();
    if (window == nullptr) return FALSE;
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) Sleep(10000);
    return TRUE;
}

// Holds the console's events for the window while the loop runs.
class ConsoleEvents {
public:
    explicit ConsoleEvents(HWND window)
    {
        ConsoleWindow.store(window);
        SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
    }
    ~ConsoleEvents()
    {
        SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
        ConsoleWindow.store(nullptr);
    }
    ConsoleEvents(const ConsoleEvents&) = delete;
    ConsoleEvents& operator=(const ConsoleEvents&) = delete;
};

}  // namespace

void ShowErrorBox(WindowHandle owner, const std::string& text)
{
    ReportError(text, [owner](const std::string& shown) {
        MessageBoxW(owner, Widen(WrapMessage(shown)).c_str(), Widen(Win32Application::Title).c_str(), MB_OK | MB_ICONERROR);
    });
}

Win32Application::Win32Application(Win32Window& window) : window_(window)
{
    window_.OnError = [this](const std::exception& error) { ShowException(error); };
    window_.OnSessionEnd = [this] {
        if (OnSessionEnd) OnSessionEnd();
    };
}

void Win32Application::Run()
{
    window_.Show();
    const ConsoleEvents console(static_cast<HWND>(window_.Handle()));
    MSG message;
    while (true) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        bool done = true;
        Idle(done);
        if (done) WaitMessage();
    }
}

void Win32Application::ShowException(const std::exception& error)
{
    ShowErrorBox(static_cast<HWND>(window_.Handle()), error.what());
}

}  // namespace platform::win32

namespace platform {

// Also before the window exists: a message box needs no owner.
void ShowFatalError(const std::string& text) { win32::ShowErrorBox(nullptr, text); }

}  // namespace platform
