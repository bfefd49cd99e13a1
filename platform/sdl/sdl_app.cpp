#include "platform/sdl/sdl_app.h"

#include <cstdio>

#include "platform/message_text.h"

namespace platform::sdl {

namespace {

// While a menu is open the loop draws it at about the display's rate, and at once on input.
constexpr int MenuFrameMilliseconds = 16;

}  // namespace

void SdlApplication::Run()
{
    window_.Show();
    while (true) {
        HandlePendingEvents();
        if (const std::function<void()> click = window_.MenuBar().TakeClick()) Guarded(click);
        if (window_.Closed()) return;
        if (window_.MenuBar().IsOpen()) {
            // An open menu keeps the game still, drawn over the last frame.
            screen_.Present();
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, MenuFrameMilliseconds)) Handle(event);
            continue;
        }
        bool done = true;
        Idle(done);
        if (done && !window_.Closed()) {
            // The game leaves the window as it is; the menu bar still answers the mouse.
            screen_.Present();
            WaitForEvent();
        }
    }
}

void SdlApplication::ShowException(const std::exception& error)
{
    std::fprintf(stderr, "%s\n", error.what());
    std::fflush(stderr);
    // The box is as wide as its longest line and does not wrap by itself.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, Title, WrapMessage(error.what()).c_str(),
                             static_cast<SDL_Window*>(window_.Handle()));
}

void SdlApplication::HandlePendingEvents()
{
    if (gate_.PumpDue(SDL_GetTicks64())) SDL_PumpEvents();
    SDL_Event event;
    while (!window_.Closed() && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
        Handle(event);
}

void SdlApplication::WaitForEvent()
{
    SDL_Event event;
    if (SDL_WaitEvent(&event)) Handle(event);
}

void SdlApplication::Handle(const SDL_Event& event)
{
    Guarded([&] { window_.HandleEvent(event); });
}

void SdlApplication::Guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

}  // namespace platform::sdl
