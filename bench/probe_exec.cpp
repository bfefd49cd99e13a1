// tavrin-probe-exec PROGRAM [ARGUMENT...]: notes the time in the probe's log and becomes PROGRAM,
// so that its start-up is timed from the exec and its process id is this one.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/probe_log.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tavrin-probe-exec PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    probe::Append("start " + std::to_string(probe::Now()));
    execv(argv[1], argv + 1);
    std::fprintf(stderr, "tavrin-probe-exec: cannot run %s: %s\n", argv[1], std::strerror(errno));
    return 1;
}
