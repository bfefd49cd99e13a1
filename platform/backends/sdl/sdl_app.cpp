#include "platform/backends/sdl/sdl_app.h"

#include <functional>

#include "platform/backends/sdl/box_signals.h"
#include "platform/desktop.h"
#include "platform/messages/error_report.h"
#include "platform/messages/message_text.h"
#include "platform/backends/sdl/sdl_box_locale.h"

namespace platform::sdl {

namespace {

// While a menu is open the loop draws it at about the display's rate, and at once on input.
constexpr int MenuFrameMilliseconds = 16;

}  // namespace

ErrorChoice AskErrorBox(SDL_Window* owner, const std::string& text)
{
    enum Button { RetryButton, QuitButton };
    ErrorChoice choice = ErrorChoice::Retry;
    ReportError(text, [&](const std::string& shown) {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, QuitButton, "終了"},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, RetryButton, "再試行"},
        };
        UseUtf8ForBoxes();
        const std::string wrapped = WrapMessage(shown);
        const SDL_MessageBoxData box{SDL_MESSAGEBOX_ERROR, owner, SdlApplication::Title, wrapped.c_str(),
                                     SDL_arraysize(buttons), buttons, nullptr};
        int pressed = RetryButton;
        const BoxSignals signals;
        const int failed = SDL_ShowMessageBox(&box, &pressed);
        if (signals.Signalled()) {
            choice = ErrorChoice::Ended;
            return;
        }
        if (failed != 0) return;
        // A box closed by the window manager reports no button.
        if (pressed != RetryButton) choice = ErrorChoice::Quit;
    });
    return choice;
}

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
    AnswerError(AskErrorBox(static_cast<SDL_Window*>(window_.Handle()), ErrorBoxText(error)));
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

}  // namespace platform::sdl

namespace platform {

// SDL shows a message box before it is started, or after it failed to start.
void DesktopErrorBox(const std::string& shown)
{
    sdl::UseUtf8ForBoxes();
    // The box is as wide as its longest line and does not wrap by itself. A signal ends it, and
    // the program then ends as it would have once it was answered.
    const sdl::BoxSignals signals;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, sdl::SdlApplication::Title, WrapMessage(shown).c_str(), nullptr);
}

}  // namespace platform
