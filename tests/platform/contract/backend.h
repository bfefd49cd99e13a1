#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/display.h"
#include "platform/program_layer.h"

// What the contract tests need of a backend beyond the platform's own interfaces: a way to act as
// the user and the window system do, and to see what the default error handler showed. Each
// backend's test program defines MakeBackend.
class Backend {
public:
    virtual ~Backend() = default;

    virtual platform::Application& App() = 0;
    virtual platform::Window& Window() = 0;
    // The window program's layer over that window.
    virtual platform::ProgramLayer& Layer() = 0;

    // Hands the events waiting for the loop to the window, as the loop does between idle calls.
    virtual void HandlePendingEvents() = 0;
    // The user drags the border until the client area has that size. The window system's report
    // of it reaches the window as its events do: at once, or through the loop.
    virtual void DragClientSize(int width, int height) = 0;
    // Another thread runs `before`, then sends the loop an event that does nothing.
    virtual void PostEventFromAnotherThread(std::function<void()> before) = 0;
    // The ways the user can ask the window to close, and asking in one of them.
    virtual std::vector<std::string> CloseRequests() const = 0;
    virtual void RequestClose(const std::string& way) = 0;
    // A click on the menu item captioned so, handled by the loop; false when the test cannot
    // click this backend's menu.
    virtual bool ClickMenuItem(const std::string& caption) = 0;
    // The texts the default error handler showed, oldest first.
    virtual std::vector<std::string> ShownErrors() const = 0;
    // The game's drawing area, at the client area's top-left corner of the window, which is
    // shown from the first call on.
    virtual platform::Display& Display() = 0;
    // What the client area shows, 0x00RRGGBB row by row, width x height from its top-left corner.
    virtual std::vector<platform::Pixel> ShownPixels(int width, int height) = 0;
    // Whether what it shows is a client area around the display (else the picture alone).
    virtual bool ShowsAClientArea() const { return true; }
    // Whether the backend draws the window's overlay line over what it shows.
    virtual bool DrawsOverlay() const { return true; }
};

std::unique_ptr<Backend> MakeBackend();
