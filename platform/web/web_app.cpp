#include "platform/web/web_app.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/desktop.h"
#include "platform/error_report.h"
#include "platform/web/web_page.h"

namespace platform::web {

void WebApplication::Run()
{
    emscripten_request_animation_frame_loop(&WebApplication::AnimationFrame, this);
    emscripten_exit_with_live_runtime();
}

void WebApplication::ShowException(const std::exception& error)
{
    ReportError(error.what(), [this](const std::string& text) {
        messageShown_ = true;
        page::ShowMessage(text);
    });
}

int WebApplication::AnimationFrame(double time, void* self)
{
    return static_cast<WebApplication*>(self)->Frame(time) ? EM_TRUE : EM_FALSE;
}

bool WebApplication::Frame(double time)
{
    if (window_.Closed()) return false;
    if (messageShown_ || page::MenuOpen()) return true;
    system_.Clock().AnimationFrame(time);
    system_.TakeSleep();
    while (!window_.Closed() && !messageShown_) {
        bool done = true;
        Idle(done);
        // Done left true waits for the next event; the page's next event is its next frame.
        if (done || system_.TakeSleep()) break;
    }
    return !window_.Closed();
}

}  // namespace platform::web

namespace platform {

// The page's message area is there before the game starts.
void ShowFatalError(const std::string& text) { ReportError(text, web::page::ShowMessage); }

}  // namespace platform
