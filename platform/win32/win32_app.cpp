/*
 * Drives the game from the Windows message queue: each turn empties the queue, then raises one
 * idle event. Errors reach ShowException through the window's OnError hook, which captures this
 * object, so the application must still exist whenever the hook is called.
 */
#include "platform/win32/win32_app.h"

#include <cstdio>

#include "platform/win32/win32_text.h"

#include <windows.h>

namespace platform::win32 {

Win32Application::Win32Application(Win32Window& window) : window_(window)
{
    window_.OnError = [this](const std::exception& error) { ShowException(error); };
}

void Win32Application::Run()
{
    window_.Show();
    MSG message;
    while (true) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Idle must clear this to be called again at once; left true, the loop sleeps until a
        // message comes.
        bool done = true;
        Idle(done);
        if (done) WaitMessage();
    }
}

void Win32Application::ShowException(const std::exception& error)
{
    std::fprintf(stderr, "%s\n", error.what());
    std::fflush(stderr);
    MessageBoxW(static_cast<HWND>(window_.Handle()), Widen(error.what()).c_str(), Widen(Title).c_str(),
                MB_OK | MB_ICONERROR);
}

}  // namespace platform::win32
