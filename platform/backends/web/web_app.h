#pragma once

#include "platform/app.h"
#include "platform/backends/web/web_system.h"
#include "platform/backends/web/web_window.h"

namespace platform::web {

// The message loop on the page: the browser's animation frames raise the idle event, as many
// times in a frame as the game asks until it sleeps. While a menu is open, a message or the keys
// dialog shows the game stands still, as it does under the desktop's modal loops.
class WebApplication : public Application {
public:
    WebApplication(WebWindow& window, WebSystem& system) : window_(window), system_(system) {}

    Window& MainWindow() override { return window_; }
    // Runs the loop until the main window closes, waiting for each of the browser's animation
    // frames; the page goes on with its events meanwhile (the build's Asyncify lets the program
    // wait without leaving its stack).
    void Run() override;
    // The text shows on the page until one of its buttons, 再試行 or 終了, is pressed, and on the
    // console.
    void ShowException(const std::exception& error) override;

    void MessageClosed(ErrorChoice choice)
    {
        messageShown_ = false;
        AnswerError(choice);
    }

private:
    void Frame(double time);

    WebWindow& window_;
    WebSystem& system_;
    bool messageShown_ = false;
};

}  // namespace platform::web
