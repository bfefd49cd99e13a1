/*
 * Runs the application's loop with an idle handler each test sets, and checks when the loop idles
 * again, waits or ends. Run returns only once something ends the loop, so a handler must close the
 * window or post a closing event itself. The calls are counted in idleCalls, and the error tests
 * also capture standard error around Run.
 */
#include <atomic>
#include <ostream>
#include <string>
#include <thread>

#include "platform/error.h"
#include "sdl_dummy_fixture.h"
#include "support/cases.h"

namespace {

class SdlLoopTest : public SdlDummyPlatform {
protected:
    platform::Application& app = platform.App();
    int idleCalls = 0;
};

TEST_F(SdlLoopTest, IdleRepeatsWhileDoneIsClearedUntilTheWindowCloses)
{
    app.OnIdle = [&](bool& done) {
        EXPECT_TRUE(done) << "the loop sets Done before each call";
        done = false;
        // The window closes while done is clear, so a count of 5 shows that closing wins over the
        // request to idle again.
        if (++idleCalls == 5) window.Close();
    };
    app.Run();
    EXPECT_EQ(idleCalls, 5);
}

struct CloseRequest {
    const char* Name;
    Uint32 type;
    Uint8 windowEvent;
};

void PrintTo(const CloseRequest& request, std::ostream* out) { *out << request.Name; }

class SdlCloseTest : public SdlLoopTest, public testing::WithParamInterface<CloseRequest> {};

TEST_P(SdlCloseTest, ACloseRequestEndsTheLoopBeforeTheNextIdle)
{
    app.OnIdle = [&](bool& done) {
        done = false;
        if (++idleCalls == 2) PushEvent(GetParam().type, GetParam().windowEvent, SDL_GetWindowID(sdlWindow));
    };
    app.Run();
    EXPECT_EQ(idleCalls, 2);
}

INSTANTIATE_TEST_SUITE_P(QuitOrWindowClose, SdlCloseTest,
                         testing::Values(CloseRequest{"Quit", SDL_QUIT, 0},
                                         CloseRequest{"WindowClose", SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE}),
                         CaseName());

TEST_F(SdlLoopTest, DoneLeftSetWaitsForTheNextEvent)
{
    // Written by the waker thread and read by the loop's. It is set before the push, so an idle
    // call that the event brings on finds it true.
    std::atomic<bool> pushed = false;
    std::thread waker;
    app.OnIdle = [&](bool&) {
        if (++idleCalls == 1) {
            waker = std::thread([&] {
                pushed = true;
                PushEvent(SDL_USEREVENT);
            });
            return;
        }
        EXPECT_TRUE(pushed) << "the second idle call came before any event";
        window.Close();
    };
    app.Run();
    // A thread still joinable when destroyed ends the program, and this one uses locals by
    // reference.
    waker.join();
    EXPECT_EQ(idleCalls, 2);
}

TEST_F(SdlLoopTest, AnIdleErrorIsShownOnStandardErrorAndTheLoopGoesOn)
{
    app.OnIdle = [&](bool&) {
        if (++idleCalls == 2) return window.Close();
        // Done stays set after an error, so the loop waits: this event lets it go on.
        PushEvent(SDL_USEREVENT);
        throw platform::Error("画像リストを読めません");
    };
    testing::internal::CaptureStderr();
    app.Run();
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("画像リストを読めません\n"), std::string::npos) << shown;
    EXPECT_EQ(idleCalls, 2);
}

TEST_F(SdlLoopTest, AResizeHandlerErrorIsShownAndTheLoopGoesOn)
{
    // Deals with events already waiting, so that the throwing handler meets only the resize below.
    HandleQueuedEvents();
    window.OnResize = [] { throw platform::Error("サイズ変更の失敗"); };
    SDL_SetWindowSize(sdlWindow, 300, 243);
    app.OnIdle = [&](bool&) {
        ++idleCalls;
        window.Close();
    };
    testing::internal::CaptureStderr();
    app.Run();
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("サイズ変更の失敗\n"), std::string::npos) << shown;
    EXPECT_EQ(idleCalls, 1);
    EXPECT_EQ(window.ClientWidth(), 300);
}

}  // namespace
