#include "platform/app.h"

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

void Application::Idle(bool& done)
{
    if (OnIdle) Guarded([&] { OnIdle(done); });
}

void Application::Guarded(const std::function<void()>& handler)
{
    platform::Guarded(handler, [this](const std::exception& error) { ShowException(error); });
}

}  // namespace platform
