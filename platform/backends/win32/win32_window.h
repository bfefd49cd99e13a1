#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/application/program_menu.h"
#include "platform/program_layer.h"
#include "platform/scene.h"
#include "platform/messages/error_report.h"
#include "platform/backends/win32/win32_handles.h"
#include "platform/backends/win32/win32_menu.h"
#include "platform/backends/win32/win32_screen.h"

namespace dinput {
class DirectInput;
}
namespace platform {
class ControllerKeys;
}

namespace platform::win32 {

// The main window: a top-level window with a native menu bar. The client area is the window
// inside its border and below the menu bar. The program's layer over it paints its line over the
// scene. A controller's Start reaches that layer as a key would: the window reads the controllers
// about once a frame, since DirectInput sends it no message.
class Win32Window : public Window, public ProgramLayer {
public:
    // Creates the window hidden, with a client area of the scene's size; Show puts it on the screen. Raises
    // Error when the system refuses. Its controllers are the system's DirectInput's, or those of
    // the one given (a test's).
    explicit Win32Window(dinput::DirectInput* controllers = nullptr);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    void SetCaption(const std::string& caption) override;
    void SetPosition(int x, int y) override;
    void SetSizeable(bool maximizeBox) override;
    void SetMenu(const std::vector<MenuItem>& menu) override;
    void SetClientWidth(int width) override { Resize(width, fullscreen_ ? windowed_.ClientHeight : ClientHeight()); }
    void SetClientHeight(int height) override { Resize(fullscreen_ ? windowed_.ClientWidth : ClientWidth(), height); }
    // A borderless popup over the window's monitor, without the menu bar; leaving puts the style,
    // the menu and the placement back. The size and place set while fullscreen are the window's
    // once it leaves.
    void SetFullscreen(bool fullscreen) override;
    bool Fullscreen() const override { return fullscreen_; }
    int WindowedClientWidth() const override { return fullscreen_ ? windowed_.ClientWidth : areaWidth_; }
    int WindowedClientHeight() const override { return fullscreen_ ? windowed_.ClientHeight : areaHeight_; }
    void SetCursor(int cursor) override;
    // Destroys the window, which ends the message loop.
    void Close() override;
    void* Handle() override { return window_; }
    // The window is the foreground window.
    bool Focused() const override;
    void SetWholeScaling(bool whole) override;
    // The system's own dialog, until the player closes it.
    bool ShowKeysDialog(KeysDialog* dialog) override;
    void AddMenuItem(const std::string& menu, MenuItem item) override;

    void Show();
    bool Closed() const { return window_ == nullptr; }
    bool Minimized() const;
    Win32Screen& Screen() { return screen_; }

    // A handler that failed inside a window message (a menu click, a resize): the failure goes
    // here, as the idle event's goes to the application's error handler. Until the application
    // sets it: standard error.
    std::function<void(const std::exception& error)> OnError = [](const std::exception& error) {
        ReportError(error.what());
    };
    // The user's session ends: the process may be ended as soon as the message is answered.
    std::function<void()> OnSessionEnd;

private:
    struct Procedure;
    // What fullscreen takes away from the window and leaving gives back: its style and its
    // placement (GetWindowPlacement's), and a client size or place asked for meanwhile.
    struct Windowed {
        std::intptr_t Style = 0;
        unsigned Flags = 0;
        unsigned ShowCommand = 0;
        int MaxX = 0, MaxY = 0;
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
        bool Resized = false;
        int ClientWidth = 0, ClientHeight = 0;
    };

    std::intptr_t Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
    // A reported key from a key message's flags: true when OnKeyDown took it.
    bool Reported(ProgramKey key, std::intptr_t keyFlags);
    // The client area is painted again with the new line.
    void OverlayChanged() override;
    void Resize(int clientWidth, int clientHeight);
    void EnterFullscreen();
    void LeaveFullscreen();
    // F11 and Alt+Enter toggle fullscreen, Esc leaves it; false for any other key.
    bool FullscreenKey(unsigned key, bool alt, bool repeated);
    // The client size the system reports, in its pixels: the game's, or in fullscreen the fit of
    // the scene.
    void TakeReportedSize(int width, int height);
    // The window has moved to a monitor of another DPI (or the DPI changed): at the new scale it
    // keeps the game's client size, at the place the system suggests.
    void ChangeDpi(unsigned dpi, int suggestedLeft, int suggestedTop);
    void Guarded(const std::function<void()>& handler) { platform::Guarded(handler, OnError); }
    // Opens the attached controllers again, and reads them on a timer while there are any.
    void FindControllers();
    void ReadControllers();

    WindowHandle window_ = nullptr;
    Win32Menu menu_;
    Win32Screen screen_;
    bool hideCursor_ = false;
    bool fullscreen_ = false;
    bool whole_ = false;
    std::vector<MenuItem> gameMenu_;
    ProgramMenuItems programItems_;
    // The client area the system gives the window outside fullscreen, in the game's pixels; with
    // whole scaling the game's is the scene's fit in it.
    int areaWidth_ = SceneWidth;
    int areaHeight_ = SceneHeight;
    bool destroying_ = false;
    // The whole factor from the game's pixels to the screen's at the window's DPI: every size the
    // game sees is its own, the system's are that many times larger.
    int scale_ = 1;
    Windowed windowed_;
    dinput::DirectInput* controllerInput_;
    std::unique_ptr<ControllerKeys> controllers_;
    // The keys dialog runs its own loop, which still delivers the timer's messages: the game stands
    // still under it, so Start waits too.
    bool dialogShown_ = false;
};

}  // namespace platform::win32
