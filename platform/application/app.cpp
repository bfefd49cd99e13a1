#include "platform/app.h"

#include <utility>

namespace platform {

void Guarded(const std::function<void()>& handler, const std::function<void(const std::exception& error)>& onError)
{
    try {
        handler();
    } catch (const std::exception& error) {
        onError(error);
    }
}

void Window::TakeClientSize(int width, int height)
{
    if (width == clientWidth_ && height == clientHeight_) return;
    clientWidth_ = width;
    clientHeight_ = height;
    if (OnResize) OnResize();
}

void Window::SetOverlay(std::string text)
{
    if (text == overlay_) return;
    overlay_ = std::move(text);
    OverlayChanged();
}

void Application::Idle(bool& done)
{
    if (OnIdle) Guarded([&] { OnIdle(done); });
}

void Application::Guarded(const std::function<void()>& handler)
{
    platform::Guarded(handler, [this](const std::exception& error) { ShowException(error); });
}

}  // namespace platform
