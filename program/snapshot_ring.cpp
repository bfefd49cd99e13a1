// The states live play keeps to go back to; what the rewind does is in docs/recording.md
// ("Going back while playing").
#include "program/snapshot_ring.h"

#include <algorithm>

namespace program {

namespace {

bool Before(const GameState& state, long frame) { return state.Frame < frame; }

}  // namespace

void SnapshotRing::Offer(const GameState& state)
{
    if (!Due(state.Frame)) return;
    DropAfter(state.Frame - 1);
    states_.push_back(state);
    if (states_.size() > capacity_) states_.pop_front();
}

const GameState* SnapshotRing::Nearest(long frame) const
{
    const auto after = std::lower_bound(states_.begin(), states_.end(), frame + 1, Before);
    return after == states_.begin() ? nullptr : &*std::prev(after);
}

void SnapshotRing::DropAfter(long frame)
{
    states_.erase(std::lower_bound(states_.begin(), states_.end(), frame + 1, Before), states_.end());
}

long SnapshotRing::Earliest() const { return states_.empty() ? 0 : states_.front().Frame + 1; }

}  // namespace program
