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
    // Fullscreen on the window's display, in the desktop's own mode: no border and no menu bar,
    // and the client area the largest whole multiple of the scene that fits the screen, centred on
    // black. Leaving it gives the window back its size and place. The player toggles it with F11
    // or Alt+Enter and leaves it with Esc; OnResize follows as for any change of the client area.
    virtual void SetFullscreen(bool fullscreen) = 0;
    virtual bool Fullscreen() const = 0;
    // The client area's size outside fullscreen: in fullscreen, the size leaving gives back.
    virtual int WindowedClientWidth() const { return ClientWidth(); }
    virtual int WindowedClientHeight() const { return ClientHeight(); }
    // -1 hides the mouse cursor over the client area; 0 is the default arrow.
    virtual void SetCursor(int cursor) = 0;
    // Closing the main window ends the message loop.
    virtual void Close() = 0;
    // What the device layer needs to tie devices to this window.
    virtual void* Handle() = 0;

    // Raised on every change of the client area's size, whoever made it, and only then.
    std::function<void()> OnResize;

protected:
    Window(int clientWidth, int clientHeight) : clientWidth_(clientWidth), clientHeight_(clientHeight) {}

    // The client area's size as it is now: kept, and OnResize raised when it differs from the last.
    void TakeClientSize(int width, int height);

private:
    int clientWidth_;
    int clientHeight_;
};

// What the user answered the default error handler's box.
enum class ErrorChoice {
    Retry,  // 再試行: the game goes on, and what failed is tried again
    Quit,   // 終了: the program ends with status 1
    Ended,  // a termination signal came while the box showed: the program ends as on one during play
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

    // The default error handler: shows the exception's text (ErrorBoxText) in a message box, and
    // on standard error, with the choices 再試行 (Return) and 終了 (Escape, or the box closed).
    // The answer goes to AnswerError, at once or, where the box does not wait, when it comes.
    virtual void ShowException(const std::exception& error) = 0;

    // 0, or 1 once the user chose 終了 in the error box: what the program ends with.
    int ExitCode() const { return exitCode_; }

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
    // 終了 closes the main window, which ends the loop, and sets the exit code; Ended closes it
    // alone, as a signal during play does; 再試行 changes nothing, so the failed frame comes again.
    void AnswerError(ErrorChoice choice);

private:
    int exitCode_ = 0;
};

// The text the error box shows: the error's own, and for a picture file that cannot be loaded a
// line naming the folder the game looks for it in; memory that ran out is said so, never by the
// exception's name.
std::string ErrorBoxText(const std::exception& error);

}  // namespace platform
