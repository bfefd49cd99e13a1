#include "platform/backends/sdl/box_signals.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include "platform/native_file.h"

namespace platform::sdl {
namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr char Stop = 0, Came = 1;

// The handlers' way to the watcher: one pipe for the one box shown at a time.
int wakeUp[2] = {-1, -1};
struct sigaction before[std::size(Signals)];

void Noted(int)
{
    const int error = errno;
    // The program ends once the box is gone: a stream's reader that stalls may not hold it.
    native::NoteTermination();
    const char byte = Came;
    [[maybe_unused]] const auto written = write(wakeUp[1], &byte, 1);
    errno = error;
}

// The program's own children, every thread's: the box SDL forked.
void EndChildren()
{
    std::error_code fault;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", fault)) {
        std::ifstream children(task.path() / "children");
        for (pid_t child = 0; children >> child;) kill(child, SIGKILL);
    }
}

void Terminated(int) { raise(SIGTERM); }

}  // namespace

BoxSignals::BoxSignals()
{
    if (pipe2(wakeUp, O_CLOEXEC) != 0) return;
    struct sigaction noted {};
    noted.sa_handler = Noted;
    noted.sa_flags = SA_RESTART;
    sigemptyset(&noted.sa_mask);
    for (std::size_t i = 0; i < std::size(Signals); ++i) sigaction(Signals[i], &noted, &before[i]);
    watcher_ = std::thread([this] { Watch(); });
}

BoxSignals::~BoxSignals()
{
    if (!watcher_.joinable()) return;
    for (std::size_t i = 0; i < std::size(Signals); ++i) sigaction(Signals[i], &before[i], nullptr);
    const char byte = Stop;
    [[maybe_unused]] const auto written = write(wakeUp[1], &byte, 1);
    watcher_.join();
    close(wakeUp[0]);
    close(wakeUp[1]);
    wakeUp[0] = wakeUp[1] = -1;
}

void BoxSignals::Watch()
{
    for (char byte = Came; byte == Came;) {
        if (read(wakeUp[0], &byte, 1) != 1) return;
        if (byte != Came) return;
        signalled_ = true;
        EndChildren();
    }
}

void HangUpAsTermination()
{
    struct sigaction current {};
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction forwarded {};
    forwarded.sa_handler = Terminated;
    forwarded.sa_flags = SA_RESTART;
    sigemptyset(&forwarded.sa_mask);
    sigaction(SIGHUP, &forwarded, nullptr);
}

}  // namespace platform::sdl
