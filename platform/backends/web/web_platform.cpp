#include "platform/backends/web/web_platform.h"

#include <emscripten.h>

#include "platform/desktop.h"
#include "platform/backends/web/web_display.h"

namespace platform::web {

WebPlatform::WebPlatform() { current_ = this; }

WebPlatform::~WebPlatform() { current_ = nullptr; }

std::unique_ptr<Display> WebPlatform::CreateDisplay(const std::string& name) { return std::make_unique<WebDisplay>(name); }

}  // namespace platform::web

namespace platform {

std::unique_ptr<Platform> CreateDesktopPlatform() { return std::make_unique<web::WebPlatform>(); }

}  // namespace platform

// What the page calls.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tavrin_web_menu_click(int id)
{
    auto* platform = platform::web::WebPlatform::Current();
    if (platform == nullptr) return;
    if (const auto handler = platform->MainWindow().MenuHandler(id)) platform->WebApp().Guarded(handler);
}

EMSCRIPTEN_KEEPALIVE void tavrin_web_frame_resized(int width, int height)
{
    auto* platform = platform::web::WebPlatform::Current();
    if (platform == nullptr) return;
    platform->WebApp().Guarded([&] { platform->MainWindow().FrameResized(width, height); });
}

EMSCRIPTEN_KEEPALIVE void tavrin_web_message_closed()
{
    if (auto* platform = platform::web::WebPlatform::Current()) platform->WebApp().MessageClosed();
}

}
