/*
 * Checks the queue that runs encodings beside the calling thread and hands their bytes to a take
 * callback in the order they were added. Each test adds encodings that return one small number and
 * records what take receives, so order and losses show in a list of ints. Results are taken when
 * Add finds the queue full or when Finish empties it, and an error comes out of whichever call
 * takes the result.
 */
#include <gtest/gtest.h>

#include <future>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tools/tavrin-replay/replay_encoding.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// An encoding whose bytes are the number n.
replay::EncodingQueue::Encode Number(std::uint8_t n)
{
    // Captures n by value, since the encoding may run after Number has returned.
    return [n] { return Bytes{n}; };
}

TEST(EncodingQueue, TakesTheBytesInTheOrderAddedWhicheverEncodingEndsFirst)
{
    // Room for four, so none of the three calls to Add has to wait for the first encoding, which
    // cannot end before the third has been added.
    replay::EncodingQueue queue(4);
    std::vector<int> taken;
    const auto take = [&](const Bytes& bytes) { taken.push_back(bytes.at(0)); };
    // The first encoding ends only once the last one has.
    std::promise<void> lastDone;
    std::shared_future<void> last = lastDone.get_future().share();
    queue.Add([last] {
        last.wait();
        return Bytes{1};
    }, take);
    queue.Add(Number(2), take);
    queue.Add([&lastDone] {
        lastDone.set_value();
        return Bytes{3};
    }, take);
    queue.Finish();
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 3}));
}

TEST(EncodingQueue, AFullQueueTakesTheOldestBeforeStartingAnother)
{
    replay::EncodingQueue queue(2);
    std::vector<int> taken;
    const auto take = [&](const Bytes& bytes) { taken.push_back(bytes.at(0)); };
    queue.Add(Number(1), take);
    queue.Add(Number(2), take);
    EXPECT_TRUE(taken.empty()) << "nothing is waited for while there is room";
    // Both places are taken, so this call waits for encoding 1 and takes it before it starts
    // encoding 3.
    queue.Add(Number(3), take);
    EXPECT_EQ(taken, std::vector<int>{1});
    queue.Add(Number(4), take);
    EXPECT_EQ(taken, (std::vector<int>{1, 2}));
    queue.Finish();
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 3, 4}));
}

TEST(EncodingQueue, AFailedEncodingComesOutOfTheCallThatTakesItAndNothingAfterItIsTaken)
{
    replay::EncodingQueue queue(2);
    std::vector<int> taken;
    const auto take = [&](const Bytes& bytes) { taken.push_back(bytes.at(0)); };
    queue.Add(Number(1), take);
    queue.Add([]() -> Bytes { throw std::runtime_error("frame 2 is too large"); }, take);
    // Makes room by taking encoding 1, which leaves the failed one as the next for Finish.
    queue.Add(Number(3), take);
    try {
        queue.Finish();
        ADD_FAILURE() << "the failure was not raised";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "frame 2 is too large");
    }
    EXPECT_EQ(taken, std::vector<int>{1});
    // The error was raised once and is gone: a second Finish returns normally and takes nothing.
    queue.Finish();
    EXPECT_EQ(taken, std::vector<int>{1}) << "the frame after the failed one is dropped";
}

// Beside the others an encoding may fail for want of memory: it is done again on the calling
// thread once the others are done, and the frames are taken in order all the same.
TEST(EncodingQueue, AnEncodingThatFailsBesideTheOthersIsDoneAgainOnTheCallingThread)
{
    // Room for three keeps every result waiting until Finish, so the retry happens there.
    replay::EncodingQueue queue(3);
    std::vector<int> taken;
    const auto take = [&](const Bytes& bytes) { taken.push_back(bytes.at(0)); };
    const std::thread::id caller = std::this_thread::get_id();
    // A plain int will do, because the second try starts after the first has ended.
    int tries = 0;
    std::thread::id retriedOn;
    queue.Add(Number(1), take);
    queue.Add([&]() -> Bytes {
        if (++tries == 1) throw std::bad_alloc();
        retriedOn = std::this_thread::get_id();
        return Bytes{2};
    }, take);
    queue.Add(Number(3), take);
    queue.Finish();
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(retriedOn, caller);
}

TEST(EncodingQueue, AFailedTakeComesOutAsItIs)
{
    replay::EncodingQueue queue(1);
    queue.Add(Number(1), [](const Bytes&) { throw std::runtime_error("the disk is full"); });
    // With room for one, this call has to take the first result, and the error of that callback
    // passes through Add unchanged.
    EXPECT_THROW(queue.Add(Number(2), [](const Bytes&) {}), std::runtime_error);
}

}  // namespace
