#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct MenuItem {
    std::string Name;
    std::string Caption;
    std::function<void()> OnClick;  // empty for an item that only opens its sub-menu
    std::vector<MenuItem> Items;
};

// The main window of the application.
class Window {
public:
    virtual ~Window() = default;

    virtual void SetCaption(const std::string& caption) = 0;
    // Screen position of the window's top-left corner.
    virtual void SetPosition(int x, int y) = 0;
    // A sizeable border; without the maximise button where the window system allows it.
    virtual void SetSizeable(bool maximizeBox) = 0;
    virtual void SetMenu(const std::vector<MenuItem>& menu) = 0;

    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // Resizes the window so that its client area (below the menu bar) has that size, and raises
    // OnResize.
    virtual void SetClientWidth(int width) = 0;
    virtual void SetClientHeight(int height) = 0;
    // -1 hides the mouse cursor over the client area; 0 is the default arrow.
    virtual void SetCursor(int cursor) = 0;
    // Closing the main window ends the message loop.
    virtual void Close() = 0;
    // What the device layer needs to tie devices to this window.
    virtual void* Handle() = 0;

    // Raised on every change of the client area's size.
    std::function<void()> OnResize;
};

// The application object: the message loop with its idle event, and the default error handler.
class Application {
public:
    virtual ~Application() = default;

    virtual Window& MainWindow() = 0;

    // Runs the message loop until the main window closes. Whenever the event queue is empty it
    // raises OnIdle with Done set to true; if Done is still true afterwards it waits for the next
    // event, otherwise it goes on at once. No idle event is raised while a menu is open or a
    // message box shows.
    virtual void Run() = 0;

    // The default error handler: shows the exception's text in a message box (and on standard
    // error).
    virtual void ShowException(const std::exception& error) = 0;

    std::function<void(bool& done)> OnIdle;
    // Raised when the system ends the program without waiting for the loop to finish (the end of
    // the user's session on Windows): what must be kept is finished here. A termination signal
    // or the console's Ctrl+C closes the main window instead, as its close command does.
    std::function<void()> OnSessionEnd;

protected:
    // Raises OnIdle; an exception leaving it goes to the default error handler, with Done left as
    // it was at that moment.
    void Idle(bool& done)
    {
        if (!OnIdle) return;
        try {
            OnIdle(done);
        } catch (const std::exception& error) {
            ShowException(error);
        }
    }
};

}  // namespace platform
