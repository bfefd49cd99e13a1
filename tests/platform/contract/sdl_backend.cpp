/*
 * Lets the contract tests drive the SDL window, application and display without a real screen.
 * What the user would do becomes a pushed SDL event or a change of window size, which the window
 * receives when the application's loop runs or when pending events are polled. Errors are
 * collected in a list, and the shown picture is read back from the renderer.
 */
#include <cstdlib>
#include <thread>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/contract/backend.h"
#include "platform/backends/sdl/sdl_app.h"
#include "platform/backends/sdl/sdl_display.h"
#include "platform/backends/sdl/sdl_platform.h"

namespace {

// SDL's dummy video driver, before SDL starts: no X server, and no message box that could wait
// for a click.
struct DummyVideo {
    DummyVideo()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
};

class RecordingApplication : public platform::sdl::SdlApplication {
public:
    using SdlApplication::SdlApplication;
    void ShowException(const std::exception& error) override { Errors.emplace_back(error.what()); }
    std::vector<std::string> Errors;
};

void Push(Uint32 type, Uint8 windowEvent = 0, Uint32 windowId = 0)
{
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union zeroed above, so for types other than SDL_WINDOWEVENT the default
    // arguments only write zeros again.
    event.window.event = windowEvent;
    event.window.windowID = windowId;
    SDL_PushEvent(&event);
}

class SdlBackend : public Backend {
public:
    ~SdlBackend() override
    {
        // Destroying a joinable std::thread would terminate the program, and the thread may still
        // push an event, so it ends before the SDL members go.
        if (poster_.joinable()) poster_.join();
    }

    platform::Application& App() override { return app_; }
    platform::Window& Window() override { return window_; }
    platform::ProgramLayer& Layer() override { return window_; }
    void HandlePendingEvents() override
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) window_.HandleEvent(event);
    }
    // The dummy driver takes any window size and reports it as a size change.
    void DragClientSize(int width, int height) override
    {
        // The window also holds the menu bar: with a bar 20 high, a client height of 224 needs a
        // window height of 244.
        SDL_SetWindowSize(SdlWindow(), width, height + window_.MenuBar().Height());
    }
    void PostEventFromAnotherThread(std::function<void()> before) override
    {
        if (poster_.joinable()) poster_.join();
        // Assigning to a joinable thread would terminate too, hence the join above. `before`
        // finishes before the push, so its effects precede the event that wakes the loop.
        poster_ = std::thread([before = std::move(before)] {
            before();
            Push(SDL_USEREVENT);
        });
    }
    std::vector<std::string> CloseRequests() const override { return {"Quit", "WindowClose"}; }
    void RequestClose(const std::string& way) override
    {
        if (way == "Quit")
            Push(SDL_QUIT);
        else
            Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, SDL_GetWindowID(SdlWindow()));
    }
    // The menu bar is Dear ImGui's, drawn into the window: the end-to-end tests click it.
    bool ClickMenuItem(const std::string&) override { return false; }
    std::vector<std::string> ShownErrors() const override { return app_.Errors; }
    platform::Display& Display() override
    {
        window_.Show();
        return display_;
    }
    // The dummy driver renders in software, so the renderer's pixels are the window's.
    std::vector<platform::Pixel> ShownPixels(int width, int height) override
    {
        std::vector<platform::Pixel> shown(static_cast<std::size_t>(width) * height);
        const SDL_Rect client{0, window_.MenuBar().Height(), width, height};
        // SDL_PIXELFORMAT_RGB888 takes four bytes a pixel, 0x00RRGGBB, so a row of 256 is 1024
        // bytes.
        EXPECT_EQ(SDL_RenderReadPixels(window_.Renderer(), &client, SDL_PIXELFORMAT_RGB888, shown.data(), width * 4), 0)
            << SDL_GetError();
        return shown;
    }

private:
    SDL_Window* SdlWindow() { return static_cast<SDL_Window*>(window_.Handle()); }

    // Members are constructed in this order: the environment is set before library_, and window_
    // and screen_ exist before what refers to them.
    DummyVideo video_;
    platform::sdl::SdlLibrary library_;
    platform::sdl::SdlWindow window_;
    platform::sdl::SdlScreen screen_{window_};
    RecordingApplication app_{window_, screen_};
    platform::sdl::SdlDisplay display_{"DXDraw1", window_, screen_};
    std::thread poster_;
};

}  // namespace

std::unique_ptr<Backend> MakeBackend() { return std::make_unique<SdlBackend>(); }
