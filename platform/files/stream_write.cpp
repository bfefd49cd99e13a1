#include "platform/native_file.h"

#include <algorithm>
#include <cerrno>

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <atomic>
#include <climits>
#include <csignal>
#include <iterator>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace platform::native {

#if defined(_WIN32) || defined(__EMSCRIPTEN__)

int WriteToStream(int fd, const void* data, std::size_t size) { return WriteAll(fd, data, size); }

void EndStreamWaitsOnTermination(bool) {}

void NoteTermination() {}

#else

namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};
// How long a reader may take nothing once a termination signal came.
constexpr int LastWaitMilliseconds = 1000;

// Set once for the run by the first termination signal; the pipe wakes a wait that is under way.
std::atomic<bool> ended{false};
int wakeUp[2] = {-1, -1};
struct sigaction before[std::size(Signals)];
bool wrapped[std::size(Signals)] = {};

void Noted(int signal, siginfo_t* info, void* context)
{
    const int error = errno;
    NoteTermination();
    for (std::size_t i = 0; i < std::size(Signals); ++i) {
        if (Signals[i] != signal) continue;
        if (before[i].sa_flags & SA_SIGINFO)
            before[i].sa_sigaction(signal, info, context);
        else
            before[i].sa_handler(signal);
    }
    errno = error;
}

bool OurOwn(const struct sigaction& action) { return (action.sa_flags & SA_SIGINFO) && action.sa_sigaction == Noted; }

}  // namespace

void NoteTermination()
{
    const int error = errno;
    ended = true;
    const char byte = 1;
    if (wakeUp[1] >= 0) {
        [[maybe_unused]] const auto written = write(wakeUp[1], &byte, 1);
    }
    errno = error;
}

int WriteToStream(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (std::size_t done = 0; done < size;) {
        // Once the program is ending a reader still gets what it takes, but one that takes
        // nothing for a while is waited for no more.
        const bool ending = ended;
        pollfd waits[] = {{fd, POLLOUT, 0}, {wakeUp[0], POLLIN, 0}};
        const int ready = poll(waits, !ending && wakeUp[0] >= 0 ? 2 : 1, ending ? LastWaitMilliseconds : -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return errno;
        if (waits[0].revents == 0) {
            if (ending) return ECANCELED;
            continue;
        }
        // Once the stream takes more, a pipe always takes this much without waiting, even one
        // whose descriptor waits (the standard output).
        const long wrote = write(fd, bytes + done, std::min<std::size_t>(size - done, PIPE_BUF));
        if (wrote < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (wrote < 0) return errno;
        if (wrote == 0) return ENOSPC;
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

void EndStreamWaitsOnTermination(bool on)
{
    if (on && wakeUp[0] < 0 && pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) return;
    for (std::size_t i = 0; i < std::size(Signals); ++i) {
        struct sigaction current {};
        if (sigaction(Signals[i], nullptr, &current) != 0) continue;
        if (!on) {
            if (wrapped[i] && OurOwn(current)) sigaction(Signals[i], &before[i], nullptr);
            wrapped[i] = false;
            continue;
        }
        // A signal left to end the program, or ignored, holds nothing to end; nor one ours already.
        const bool handled = (current.sa_flags & SA_SIGINFO) ? current.sa_sigaction != nullptr
                                                             : current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN;
        if (!handled || OurOwn(current)) continue;
        before[i] = current;
        struct sigaction noted {};
        noted.sa_sigaction = Noted;
        // No SA_RESTART: a write under way in the thread the signal reaches ends at once.
        noted.sa_flags = SA_SIGINFO;
        sigemptyset(&noted.sa_mask);
        wrapped[i] = sigaction(Signals[i], &noted, nullptr) == 0;
    }
}

#endif

}  // namespace platform::native
