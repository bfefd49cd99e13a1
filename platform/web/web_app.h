#pragma once

#include "platform/app.h"
#include "platform/web/web_system.h"
#include "platform/web/web_window.h"

namespace platform::web {

// The message loop on the page: the browser's animation frames raise the idle event, as many
// times in a frame as the game asks until it sleeps. While a menu is open or a message shows the
// game stands still, as it does under the desktop's modal loops.
class WebApplication : public Application {
public:
    WebApplication(WebWindow& window, WebSystem& system) : window_(window), system_(system) {}

    Window& MainWindow() override { return window_; }
    // Hands the loop to the browser's animation frames and leaves the program running without
    // returning to its caller: the page lives on after main's last call.
    void Run() override;
    // The text shows on the page until its OK button is pressed, and on the console.
    void ShowException(const std::exception& error) override;

    void MessageClosed() { messageShown_ = false; }

private:
    static int AnimationFrame(double time, void* self);
    bool Frame(double time);

    WebWindow& window_;
    WebSystem& system_;
    bool messageShown_ = false;
};

}  // namespace platform::web
