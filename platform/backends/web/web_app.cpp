#include "platform/backends/web/web_app.h"

#include "platform/desktop.h"
#include "platform/messages/error_report.h"
#include "platform/backends/web/web_page.h"

namespace platform::web {

void WebApplication::Run()
{
    while (!window_.Closed()) Frame(page::NextAnimationFrame());
    page::RunEnded();
}

void WebApplication::ShowException(const std::exception& error)
{
    ReportError(ErrorBoxText(error), [this](const std::string& text) {
        messageShown_ = true;
        page::AskMessage(text);
    });
}

void WebApplication::Frame(double time)
{
    if (messageShown_ || page::MenuOpen() || window_.KeysDialogShown() != nullptr) return;
    Guarded([this] { window_.WatchControllerStart(); });
    system_.Clock().AnimationFrame(time);
    system_.TakeSleep();
    while (!window_.Closed() && !messageShown_) {
        bool done = true;
        Idle(done);
        // Done left true waits for the next event; the page's next event is its next frame.
        if (done || system_.TakeSleep()) break;
    }
}

}  // namespace platform::web

namespace platform {

// The page's message area is there before the game starts.
void DesktopErrorBox(const std::string& shown) { web::page::ShowMessage(shown); }

}  // namespace platform
