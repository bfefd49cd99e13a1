#pragma once

#include <string>

#include <SDL.h>

#include "platform/app.h"
#include "platform/backends/sdl/sdl_event_gate.h"
#include "platform/backends/sdl/sdl_screen.h"
#include "platform/backends/sdl/sdl_window.h"

namespace platform::sdl {

// An error for the user: on standard error, then in a modal message box over owner (nullptr: none)
// with the choices 再試行 (Return) and 終了 (Escape, or the box closed). Printed too because the box
// cannot show everywhere (a bare X server has no fonts for it): a box that cannot show is answered
// 再試行, and the window can still be closed.
ErrorChoice AskErrorBox(SDL_Window* owner, const std::string& text);

// The SDL message loop with the idle event, and the default error handler.
class SdlApplication : public Application {
public:
    // Shown as the title of the error message box.
    static constexpr const char* Title = "tavrin";

    SdlApplication(SdlWindow& window, SdlScreen& screen) : window_(window), screen_(screen) {}

    Window& MainWindow() override { return window_; }
    // Shows the window and runs the loop until it closes.
    void Run() override;
    // A message box over the window with its two choices, and standard error.
    void ShowException(const std::exception& error) override;

private:
    void HandlePendingEvents();
    void WaitForEvent();
    // A window or menu handler that fails reaches the default error handler, as the idle event's
    // does.
    void Handle(const SDL_Event& event);

    SdlWindow& window_;
    SdlScreen& screen_;
    EventGate gate_{static_cast<SDL_Window*>(window_.Handle())};
};

}  // namespace platform::sdl
