#include "tools/tavrin-replay/replay_encoding.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace replay {

namespace {

// The node build of the runner has no threads: there each frame is encoded when it is taken.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch Policy = std::launch::deferred;
#else
constexpr std::launch Policy = std::launch::async;
#endif

// Four encodings beside the game's thread encode over 1,000 frames a second of the 256 x 224
// scene; more only take cores from whatever else runs.
constexpr unsigned MostInFlight = 4;

}  // namespace

EncodingQueue::EncodingQueue(std::size_t inFlight)
    : inFlight_(inFlight > 0 ? inFlight : std::clamp(std::thread::hardware_concurrency(), 1u, MostInFlight))
{
}

void EncodingQueue::Add(Encode encode, Take take)
{
    while (pending_.size() >= inFlight_) TakeOldest();
    auto work = std::make_shared<const Encode>(std::move(encode));
    const auto run = [work] { return (*work)(); };
    std::future<std::vector<std::uint8_t>> bytes;
    try {
        bytes = std::async(Policy, run);
    } catch (const std::system_error&) {
        bytes = std::async(std::launch::deferred, run);
    }
    pending_.push_back({std::move(work), std::move(bytes), std::move(take)});
}

void EncodingQueue::Finish()
{
    while (!pending_.empty()) TakeOldest();
}

void EncodingQueue::TakeOldest()
{
    Pending oldest = std::move(pending_.front());
    pending_.pop_front();
    try {
        oldest.Then(BytesOf(oldest));
    } catch (...) {
        // What comes after a failed frame is never written: waiting for it is all that is left.
        pending_.clear();
        throw;
    }
}

std::vector<std::uint8_t> EncodingQueue::BytesOf(Pending& oldest)
{
    try {
        return oldest.Bytes.get();
    } catch (...) {
        // Once the others are done, on this thread alone, as a run encoding in turn would.
        for (Pending& later : pending_) later.Bytes.wait();
        return (*oldest.Work)();
    }
}

}  // namespace replay
