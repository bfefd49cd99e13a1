#include "bench/probe_log.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

namespace probe {

std::int64_t Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

void Append(const std::string& line)
{
    // Opened once and kept: the log is written at every present.
    static const int fd = [] {
        const char* path = std::getenv(LogVariable);
        return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    if (fd < 0) return;
    const std::string text = line + '\n';
    [[maybe_unused]] const ssize_t written = write(fd, text.data(), text.size());
}

}  // namespace probe
