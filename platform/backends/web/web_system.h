#pragma once

#include "platform/system.h"
#include "platform/backends/web/frame_clock.h"
#include "platform/backends/web/web_input.h"

namespace platform::web {

// Clock, sleeping and key state in the browser. There is no sleeping in a page: a Sleep of any
// length ends the idle calls of this animation frame, and the next one comes with the browser's
// next animation frame.
class WebSystem : public System {
public:
    explicit WebSystem(const WebInput& input) : input_(input) {}

    void QueryPerformanceFrequency(std::int64_t& frequency) override { frequency = FrameClock::Frequency; }
    void QueryPerformanceCounter(std::int64_t& count) override { count = clock_.Count(); }
    void Sleep(std::uint32_t) override { slept_ = true; }
    // A page has no timer resolution to set.
    void timeBeginPeriod(std::uint32_t) override {}
    void timeEndPeriod(std::uint32_t) override {}
    std::int16_t GetKeyState(int virtualKey) override;
    // The root of the page's own file system, where the picture files are put.
    std::string ProgramFolder() override { return "/"; }

    FrameClock& Clock() { return clock_; }
    // Whether a Sleep came since the last call.
    bool TakeSleep();

private:
    const WebInput& input_;
    FrameClock clock_;
    bool slept_ = false;
};

}  // namespace platform::web
