#pragma once

#include <cstdint>

#include "platform/devices/relays.h"

namespace program {

// The performance counter the game paces its frames by, slowed to the player's speed: at 50 %
// one of the game's frame periods lasts two of the real clock's. Nothing else changes, so each
// frame is the same frame, only shown longer.
class PacedClock : public platform::SystemRelay {
public:
    explicit PacedClock(platform::System& system) : SystemRelay(system) {}

    // The speed in percent (1 to 100) from now on; the counter goes on from where it is.
    void SetSpeed(int percent);
    int Speed() const { return percent_; }

    void QueryPerformanceCounter(std::int64_t& count) override;

private:
    std::int64_t Real();

    int percent_ = 100;
    std::int64_t realFrom_ = 0;   // the real counter when the speed was set
    std::int64_t pacedFrom_ = 0;  // the counter given then
};

}  // namespace program
