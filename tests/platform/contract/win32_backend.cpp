/*
 * Runs the shared backend contract on real Win32 objects, with one Backend that owns the window,
 * the application, the display and a helper thread. Clicks, close requests and the helper's
 * wake-up are posted to the window's queue, so their effects come only once messages are
 * dispatched, by HandlePendingEvents or by the application's loop. Drags and pixel reads act on
 * the window handle at once. The message queue belongs to the test's thread and outlives each
 * backend.
 */
#include <thread>

#include "platform/contract/backend.h"
#include "platform/backends/win32/win32_app.h"
#include "platform/backends/win32/win32_display.h"
#include "platform/backends/win32/win32_text.h"
#include "platform/backends/win32/win32_window.h"

#include <windows.h>

namespace {

// The error handler records instead of showing a message box, which would wait for a click.
class RecordingApplication : public platform::win32::Win32Application {
public:
    using Win32Application::Win32Application;
    void ShowException(const std::exception& error) override { Errors.emplace_back(error.what()); }
    std::vector<std::string> Errors;
};

// The command number of the item with that caption on the bar or in one of its menus; 0 if none.
UINT CommandOf(HMENU menu, const std::wstring& caption)
{
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        // An item that opens a menu has no command number of its own, so its caption is not
        // compared; a search that fails inside it goes on with the next item.
        if (HMENU sub = GetSubMenu(menu, position)) {
            if (const UINT id = CommandOf(sub, caption)) return id;
            continue;
        }
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(position), text, 64, MF_BYPOSITION);
        if (caption == text) return GetMenuItemID(menu, position);
    }
    return 0;
}

class Win32Backend : public Backend {
public:
    // The window of the test before was destroyed, which asked its loop to end: that request must
    // not end this test's loop.
    Win32Backend()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    ~Win32Backend() override
    {
        // Destroying a thread that is still joinable ends the process. Joining here, before the
        // members go, also keeps window_ alive until the thread is done.
        if (poster_.joinable()) poster_.join();
    }

    platform::Application& App() override { return app_; }
    platform::Window& Window() override { return window_; }
    platform::ProgramLayer& Layer() override { return window_; }
    void HandlePendingEvents() override
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // The quit request was taken off the queue, so it is posted again with the same exit
            // code for the loop that runs later. Without the return, this loop would keep fetching
            // its own request.
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(message.wParam));
                return;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // The system sends the size message while it resizes the window.
    void DragClientSize(int width, int height) override
    {
        // The wanted client area is grown to the outer frame, whose left and top become negative:
        // with borders of 8, a width of 300 becomes -8 to 308, which is 316 to set.
        RECT frame{0, 0, width, height};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(Hwnd(), GWL_STYLE)), GetMenu(Hwnd()) != nullptr,
                           static_cast<DWORD>(GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE)));
        SetWindowPos(Hwnd(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
    }
    void PostEventFromAnotherThread(std::function<void()> before) override
    {
        if (poster_.joinable()) poster_.join();
        HWND window = Hwnd();
        poster_ = std::thread([window, before = std::move(before)] {
            before();
            // WM_NULL does nothing itself, but it wakes a loop that waits for a message, and only
            // after before() has finished.
            PostMessageW(window, WM_NULL, 0, 0);
        });
    }
    std::vector<std::string> CloseRequests() const override { return {"CloseBox"}; }
    void RequestClose(const std::string&) override { PostMessageW(Hwnd(), WM_CLOSE, 0, 0); }
    bool ClickMenuItem(const std::string& caption) override
    {
        const UINT id = CommandOf(GetMenu(Hwnd()), platform::win32::Widen(caption));
        // True says only that the click was posted; the handler runs when the message is
        // dispatched.
        return id != 0 && PostMessageW(Hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0) != FALSE;
    }
    std::vector<std::string> ShownErrors() const override { return app_.Errors; }
    platform::Display& Display() override
    {
        window_.Show();
        return display_;
    }
    // Read in one copy into a DIB section.
    std::vector<platform::Pixel> ShownPixels(int width, int height) override
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height puts the top row first. At 32 bits a pixel the rows have no padding,
        // so the words can be copied as one run.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HDC screen = GetDC(Hwnd());
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        // GDI may hold drawing calls back; they must be finished before the bits are read
        // directly.
        GdiFlush();
        const auto* words = static_cast<const platform::Pixel*>(bits);
        std::vector<platform::Pixel> shown(words, words + static_cast<std::size_t>(width) * height);
        for (platform::Pixel& p : shown) p &= 0xFFFFFF;
        // A bitmap cannot be deleted while it is selected into a device context.
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(Hwnd(), screen);
        return shown;
    }

private:
    HWND Hwnd() { return static_cast<HWND>(window_.Handle()); }

    // Declared first because the application and the display are built from it and must be
    // destroyed before it.
    platform::win32::Win32Window window_;
    RecordingApplication app_{window_};
    platform::win32::Win32Display display_{"DXDraw1", window_};
    std::thread poster_;
};

}  // namespace

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<Win32Backend>(); }
