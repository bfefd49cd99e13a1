#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace replay {

// Frames encoded beside the run. Each encoding runs on a thread of its own while the game goes on;
// what is done with its bytes (writing them) runs on the calling thread, in the order the
// encodings were added, so the files hold the same bytes as when each frame is encoded in turn.
// Where a thread cannot be started, or an encoding beside others fails (each thread's memory
// counts against a limit the program runs under), the frame is encoded on the calling thread.
class EncodingQueue {
public:
    using Encode = std::function<std::vector<std::uint8_t>()>;
    using Take = std::function<void(const std::vector<std::uint8_t>&)>;

    // At most inFlight encodings are started and not yet taken; 0 takes a number suited to the
    // machine.
    explicit EncodingQueue(std::size_t inFlight = 0);

    // Starts encode; its bytes go to take once they and every earlier encoding's have been
    // taken, within a later Add or Finish. What an encoding raises on the calling thread, or a
    // take raises, comes out of the call that takes it, and the encodings after it are dropped.
    void Add(Encode encode, Take take);
    // Takes every encoding still waiting.
    void Finish();

private:
    struct Pending {
        std::shared_ptr<const Encode> Work;
        std::future<std::vector<std::uint8_t>> Bytes;
        Take Then;
    };
    void TakeOldest();
    std::vector<std::uint8_t> BytesOf(Pending& oldest);

    std::size_t inFlight_;
    std::deque<Pending> pending_;
};

}  // namespace replay
