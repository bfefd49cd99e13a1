/*
 * Carries the platform-independent part of windows and applications: size changes, idle calls and
 * error handling. A std::exception thrown by a guarded handler goes to ShowException, and
 * AnswerError carries out the choice made there.
 */
#include "platform/app.h"

#include <new>

#include "platform/error.h"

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
    // An unchanged size stops here, so an OnResize handler that sets the same size again does not
    // recurse.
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

void Application::AnswerError(ErrorChoice choice)
{
    if (choice == ErrorChoice::Retry) return;
    // Quit and the remaining choice both close the window; only Quit makes the exit code 1.
    if (choice == ErrorChoice::Quit) exitCode_ = 1;
    MainWindow().Close();
}

std::string ErrorBoxText(const std::exception& error)
{
    // Never the exception's own name: what ran out is what the program was doing.
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "メモリが足りません";
    const auto* load = dynamic_cast<const PictureLoadError*>(&error);
    if (load == nullptr) return error.what();
    return std::string(error.what()) + "\n画像を探すフォルダー: " + load->Folder();
}

}  // namespace platform
