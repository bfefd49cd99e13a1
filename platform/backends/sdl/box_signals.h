#pragma once

#include <atomic>
#include <thread>

namespace platform::sdl {

// While a message box shows, SIGTERM, SIGINT and SIGHUP end it: SDL's X11 box is drawn by a
// forked child the program waits for, with SDL's own handlers only queueing a quit event nobody
// reads until the box is gone. A thread beside the box ends the program's child processes (the
// box) when one of the signals comes, and Signalled() tells the box's caller to end as a signal
// during play ends the program. The handlers before are put back when it ends.
class BoxSignals {
public:
    BoxSignals();
    ~BoxSignals();
    BoxSignals(const BoxSignals&) = delete;
    BoxSignals& operator=(const BoxSignals&) = delete;

    bool Signalled() const { return signalled_; }

private:
    void Watch();

    std::atomic<bool> signalled_{false};
    std::thread watcher_;
};

// SIGHUP (the terminal closed, the session's end) ends the program as SIGTERM does during play,
// through SDL's quit event, instead of at once with the recording unfinished. Called once SDL
// has set up its own handlers.
void HangUpAsTermination();

}  // namespace platform::sdl
