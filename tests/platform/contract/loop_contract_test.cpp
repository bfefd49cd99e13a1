#include <atomic>
#include <stdexcept>

#include "platform/contract/contract_fixture.h"

namespace {

using LoopContract = Contract;

TEST_F(LoopContract, IdleRepeatsWhileDoneIsClearedUntilTheWindowCloses)
{
    app.OnIdle = [&](bool& done) {
        EXPECT_TRUE(done) << "the loop sets Done before each call";
        done = false;
        if (++idleCalls == 5) window.Close();
    };
    app.Run();
    EXPECT_EQ(idleCalls, 5);
    EXPECT_TRUE(backend->ShownErrors().empty());
}

// Done left set: the loop waits for the next event before it idles again.
TEST_F(LoopContract, DoneLeftSetWaitsForTheNextEvent)
{
    std::atomic<bool> posted = false;
    app.OnIdle = [&](bool&) {
        if (++idleCalls == 1) {
            backend->PostEventFromAnotherThread([&] { posted = true; });
            return;
        }
        EXPECT_TRUE(posted) << "the second idle call came before any event";
        window.Close();
    };
    app.Run();
    EXPECT_EQ(idleCalls, 2);
}

// However the user asks, the loop ends before the next idle call.
TEST_F(LoopContract, ACloseRequestEndsTheLoopBeforeTheNextIdle)
{
    const std::vector<std::string> ways = backend->CloseRequests();
    ASSERT_FALSE(ways.empty());
    for (const std::string& way : ways) {
        SCOPED_TRACE(way);
        if (way != ways.front()) {
            // One backend at a time: the last one's window goes first.
            backend.reset();
            backend = MakeBackend();
        }
        int calls = 0;
        backend->App().OnIdle = [&](bool& done) {
            done = false;
            if (++calls == 2) backend->RequestClose(way);
        };
        backend->App().Run();
        EXPECT_EQ(calls, 2);
    }
}

// A failing idle event reaches the error handler and the loop goes on; Done keeps the value it
// had when the handler failed: cleared, the next call comes at once; set, the loop waits first.
TEST_F(LoopContract, AFailingIdleEventGoesToTheErrorHandler)
{
    app.OnIdle = [&](bool& done) {
        ++idleCalls;
        if (idleCalls == 1) {
            done = false;
            throw std::runtime_error("画像リストファイルを読み込めません");
        }
        if (idleCalls == 2) {
            backend->PostEventFromAnotherThread([] {});
            throw std::runtime_error("もう一度");
        }
        window.Close();
    };
    app.Run();
    EXPECT_EQ(idleCalls, 3);
    EXPECT_EQ(backend->ShownErrors(), (std::vector<std::string>{"画像リストファイルを読み込めません", "もう一度"}));
}

}  // namespace
