#pragma once

#include <cstdint>
#include <optional>

namespace platform::web {

// The clock the game's frame rule reads in the browser. The browser has no Sleep: the idle calls
// come from animation frames, and a 60 Hz display's frames arrive a little under and a little
// over a sixtieth of a second apart, so a real-time clock would make the rule leave out the
// frames that came early. This clock stands still within an animation frame and moves in whole
// 60 Hz ticks of the animation frames' time stamps, each tick 16,667 µs (a sixtieth rounded up
// to the microsecond, just over the rule's period): on a 60 Hz display every animation frame
// runs one game frame, at 120 Hz every other one, and a late animation frame still runs one.
class FrameClock {
public:
    static constexpr std::int64_t Frequency = 1'000'000;  // counts per second (microseconds)
    static constexpr std::int64_t TickCounts = 16'667;

    // Takes the time stamp, in milliseconds, of the animation frame that starts.
    void AnimationFrame(double milliseconds);
    std::int64_t Count() const { return count_; }

private:
    std::optional<double> first_;
    std::int64_t count_ = 0;
};

}  // namespace platform::web
