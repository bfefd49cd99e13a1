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
// A console event came: an error box it closed ends the program as the event does during play.
std::atomic<bool> ConsoleEnded{false};

// Ctrl+C and Ctrl+Break close the window as its close command does. When the console closes or
// the session ends, the process is ended as soon as this returns: it waits for the loop to finish
// and the program to exit, which ends this thread too.
BOOL WINAPI OnConsoleEvent(DWORD event)
{
    const HWND window = ConsoleWindow.load();
    if (window == nullptr) return FALSE;
    ConsoleEnded.store(true);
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

// The error box being opened on this thread: its owner, which the box's own loop would keep
// disabled, and the hook, gone once the box has shown. The hook has no other way to be told.
struct OpeningBox {
    HWND Owner = nullptr;
    HHOOK Hook = nullptr;
};
thread_local OpeningBox Opening;

// When the box is about to show: its buttons get the game's words, and its owner is enabled again
// so that the main window can still be closed (which takes the box with it).
LRESULT CALLBACK OnBoxOpening(int code, WPARAM wParam, LPARAM lParam)
{
    const HHOOK hook = Opening.Hook;
    if (code == HCBT_ACTIVATE && hook != nullptr) {
        const auto box = reinterpret_cast<HWND>(wParam);
        SetDlgItemTextW(box, IDRETRY, Widen("再試行").c_str());
        SetDlgItemTextW(box, IDCANCEL, Widen("終了").c_str());
        if (Opening.Owner != nullptr) EnableWindow(Opening.Owner, TRUE);
        UnhookWindowsHookEx(hook);
        Opening.Hook = nullptr;
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

ErrorChoice AskErrorBox(WindowHandle owner, const std::string& text)
{
    ErrorChoice choice = ErrorChoice::Retry;
    ReportError(text, [&](const std::string& shown) {
        Opening = {owner, SetWindowsHookExW(WH_CBT, OnBoxOpening, nullptr, GetCurrentThreadId())};
        const int pressed = MessageBoxW(owner, Widen(WrapMessage(shown)).c_str(),
                                        Widen(Win32Application::Title).c_str(), MB_RETRYCANCEL | MB_ICONERROR);
        if (Opening.Hook != nullptr) UnhookWindowsHookEx(Opening.Hook);
        Opening = {};
        // Escape, the box's close button, and the owner closed under it: all but 再試行 end; closed
        // by Ctrl+C or the console's close, as those end the program during play.
        if (pressed != IDRETRY) choice = ConsoleEnded.load() ? ErrorChoice::Ended : ErrorChoice::Quit;
    });
    return choice;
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
    AnswerError(AskErrorBox(static_cast<HWND>(window_.Handle()), ErrorBoxText(error)));
}

}  // namespace platform::win32

namespace platform {

// Also before the window exists: a message box needs no owner.
void DesktopErrorBox(const std::string& shown)
{
    MessageBoxW(nullptr, win32::Widen(WrapMessage(shown)).c_str(), win32::Widen(win32::Win32Application::Title).c_str(),
                MB_OK | MB_ICONERROR);
}

}  // namespace platform
