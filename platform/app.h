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

// Runs a handler the game set (the idle event, a resize or a menu click); an exception leaving it
// goes to onError instead of on through the loop that raised it, and the loop goes on.
void Guarded(const std::function<void()>& handler, const std::function<void(const std::exception& error)>& onError);

// The keys a window reports as pressed, for the program around the game (the replay's transport);
// the game itself reads the key state. Characters are the ones the key types in the user's layout.
enum class Key {
    Space,
    Period,
    Comma,
    LeftBracket,
    RightBracket,
    Home,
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

    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    // Resizes the window so that its client area (below the menu bar) has that size; OnResize
    // follows when that changed it.
    virtual void SetClientWidth(int width) = 0;
    virtual void SetClientHeight(int height) = 0;
    // -1 hides the mouse cursor over the client area; 0 is the default arrow.
    virtual void SetCursor(int cursor) = 0;
    // Closing the main window ends the message loop.
    virtual void Close() = 0;
    // What the device layer needs to tie devices to this window.
    virtual void* Handle() = 0;

    // Raised on every change of the client area's size, whoever made it, and only then.
    std::function<void()> OnResize;
    // Raised when one of the keys above is pressed (repeat: held down and repeated by the
    // system); a key it takes (returns true for) goes no further in the window.
    std::function<bool(Key key, bool repeat)> OnKeyDown;

    // A line of text drawn over the presented picture, not into the scene (the replay's frame
    // and speed); empty for none. Backends that can draw it show it at the next present.
    void SetOverlay(std::string text);
    const std::string& Overlay() const { return overlay_; }

protected:
    Window(int clientWidth, int clientHeight) : clientWidth_(clientWidth), clientHeight_(clientHeight) {}

    // The client area's size as it is now: kept, and OnResize raised when it differs from the last.
    void TakeClientSize(int width, int height);
    // A key of the list above was pressed: raises OnKeyDown; true when it took the key.
    bool KeyDown(Key key, bool repeat) const { return OnKeyDown && OnKeyDown(key, repeat); }
    // The overlay's text changed: a backend that paints only when asked asks for a paint here.
    virtual void OverlayChanged() {}

private:
    int clientWidth_;
    int clientHeight_;
    std::string overlay_;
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

    // Runs a window or menu handler; an exception leaving it goes to the default error handler.
    void Guarded(const std::function<void()>& handler);

protected:
    // Raises OnIdle; an exception leaving it goes to the default error handler, with Done left as
    // it was at that moment.
    void Idle(bool& done);
};

}  // namespace platform
