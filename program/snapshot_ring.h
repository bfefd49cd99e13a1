#pragma once

#include <cstddef>
#include <deque>

#include "program/game_state.h"

namespace program {

// The game's state every Interval frames of the run, newest last, within a memory budget: once
// it holds Capacity states the oldest goes. A frame after the oldest state kept can be rebuilt
// from the nearest state before it and the inputs of the frames between.
class SnapshotRing {
public:
    static constexpr long Interval = 60;  // one a second
    static constexpr std::size_t Budget = 32u << 20;  // bytes: about 88 minutes of play
    static constexpr std::size_t Capacity = Budget / sizeof(GameState);

    explicit SnapshotRing(std::size_t capacity = Capacity) : capacity_(capacity) {}

    // Whether a frame's state is one to keep: a caller need not capture the others.
    static bool Due(long frame) { return frame % Interval == 0; }
    // Keeps the state when its frame is due (the first state, frame 0, always); states of later
    // frames, left from a timeline rewound past, go first.
    void Offer(const GameState& state);
    // The state of the latest frame at or before frame; nullptr when none is kept.
    const GameState* Nearest(long frame) const;
    // The states of frames after frame go.
    void DropAfter(long frame);
    // The earliest frame that can be rebuilt: the one after the oldest state (frame 1 from the
    // run's start), or 0 when nothing is kept.
    long Earliest() const;
    std::size_t Count() const { return states_.size(); }

private:
    std::size_t capacity_;
    std::deque<GameState> states_;
};

}  // namespace program
