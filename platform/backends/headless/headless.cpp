/*
 * Runs the program without a screen or real waiting. Run alternates between the posted events and
 * one idle call until the window closes or AfterIdle returns false. Sleeps and clock readings move
 * a simulated counter, and each flip leaves its frame in LastFrame. Errors from handlers reach
 * ShowException, which takes a scripted answer and may close the window, ending the loop.
 */
#include "platform/backends/headless/headless.h"

#include <algorithm>

#include "platform/application/scene_fit.h"
#include "platform/pictures/draw_watch.h"

namespace platform::headless {

// Each reading of the counter moves it by a microsecond, so a loop that only reads the clock
// still gets somewhere; Sleep(0) gives up a tenth of a millisecond.
constexpr std::int64_t ReadCost = HeadlessSystem::Frequency / 1'000'000;
constexpr std::int64_t YieldCost = HeadlessSystem::Frequency / 10'000;

void HeadlessSystem::QueryPerformanceFrequency(std::int64_t& frequency) { frequency = Frequency; }

void HeadlessSystem::QueryPerformanceCounter(std::int64_t& count)
{
    now_ += ReadCost;
    count = now_;
}

void HeadlessSystem::Sleep(std::uint32_t milliseconds)
{
    // Sleep(5) adds 50,000 counts, or ShortestSleep if that is more; Sleep(0) adds 1,000 whatever
    // ShortestSleep says.
    now_ += milliseconds == 0 ? YieldCost
                              : std::max(static_cast<std::int64_t>(milliseconds) * (Frequency / 1000), ShortestSleep);
}

void HeadlessSystem::timeBeginPeriod(std::uint32_t) { ++openPeriods_; }
void HeadlessSystem::timeEndPeriod(std::uint32_t) { --openPeriods_; }

std::int16_t HeadlessSystem::GetKeyState(int virtualKey)
{
    // Only the high bit is set, so a held key reads as negative.
    return keysDown_.contains(virtualKey) ? static_cast<std::int16_t>(0x8000) : std::int16_t{0};
}

void HeadlessSystem::SetKeyDown(int virtualKey, bool down)
{
    if (down)
        keysDown_.insert(virtualKey);
    else
        keysDown_.erase(virtualKey);
}

namespace {

const MenuItem* FindIn(const std::vector<MenuItem>& items, const std::string& name)
{
    // Searches depth first: of two items with the same name, the one met first in menu order wins.
    for (const MenuItem& item : items) {
        if (item.Name == name) return &item;
        if (const MenuItem* found = FindIn(item.Items, name)) return found;
    }
    return nullptr;
}

}  // namespace

const MenuItem* HeadlessWindow::FindMenuItem(const std::string& name) const { return FindIn(Menu, name); }

void HeadlessWindow::SetClientWidth(int width)
{
    if (fullscreen_)
        windowedWidth_ = width;
    else
        TakeClientSize(width, ClientHeight());
}

void HeadlessWindow::SetClientHeight(int height)
{
    if (fullscreen_)
        windowedHeight_ = height;
    else
        TakeClientSize(ClientWidth(), height);
}

void HeadlessWindow::SetFullscreen(bool fullscreen)
{
    if (fullscreen == fullscreen_) return;
    // Set before the size changes, so an OnResize handler that sets the client size while entering
    // fullscreen changes the saved windowed size, not the fitted one.
    fullscreen_ = fullscreen;
    if (fullscreen) {
        windowedWidth_ = ClientWidth();
        windowedHeight_ = ClientHeight();
        const SceneFit fit = FitScene(ScreenWidth, ScreenHeight);
        TakeClientSize(fit.Width, fit.Height);
    } else {
        TakeClientSize(windowedWidth_, windowedHeight_);
    }
}

void HeadlessApplication::PostEvent(std::function<void()> event) { events_.push_back(std::move(event)); }

void HeadlessApplication::HandlePendingEvents()
{
    while (!events_.empty() && !window_.Closed) {
        // Taken off the queue before it runs, so a handler can post further events, which this
        // same loop handles. Closing the window leaves the rest queued.
        const std::function<void()> event = std::move(events_.front());
        events_.pop_front();
        Guarded(event);
    }
}

bool HeadlessApplication::ClickMenuItem(const std::string& name)
{
    const MenuItem* item = window_.FindMenuItem(name);
    if (item == nullptr || !item->OnClick) return false;
    // A copy: the handler may replace the menu that holds it.
    PostEvent(item->OnClick);
    return true;
}

bool HeadlessApplication::IdleOnce()
{
    // Stays true when there is no OnIdle or it throws before changing it, which counts as a wait.
    bool done = true;
    Idle(done);
    if (done) ++Waits;
    return done;
}

void HeadlessApplication::Run()
{
    while (true) {
        HandlePendingEvents();
        if (window_.Closed) return;
        const bool done = IdleOnce();
        if (AfterIdle && !AfterIdle(done)) return;
    }
}

void HeadlessApplication::ShowException(const std::exception& error)
{
    Errors.emplace_back(error.what());
    ErrorChoice choice = ErrorChoice::Retry;
    if (!ErrorAnswers.empty()) {
        choice = ErrorAnswers.front();
        ErrorAnswers.pop_front();
    }
    ErrorChoices.push_back(choice);
    AnswerError(choice);
}

void HeadlessDisplay::Flip()
{
    ++Flips;
    // Done before OnFlip, so the callback finds the new frame in LastFrame.
    SwapBackSurface(LastFrame);
    if (OnFlip) OnFlip();
}

HeadlessPlatform::HeadlessPlatform() = default;

std::unique_ptr<Display> HeadlessPlatform::CreateDisplay(const std::string& name)
{
    auto display = std::make_unique<HeadlessDisplay>(name);
    if (!DrawsPixels) WatchOf(*display).Pixels = false;
    // The caller owns the display; Screen() may be used only while that display lives.
    display_ = display.get();
    return display;
}

}  // namespace platform::headless
