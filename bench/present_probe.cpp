// Loaded into a program with LD_PRELOAD: notes every SDL_RenderPresent (when it returned, how long
// it took, and a hash of one rectangle of the picture it presented, TAVRIN_PROBE_REGION="x,y,w,h"
// in window pixels), and what the program did since the present before: its sleeps (SDL_Delay),
// its yields (sched_yield), the time and the thread's CPU time from the first yield to this
// present (the pacing's spin before a frame, which the program cannot shorten), and its event pumps
// (SDL_PumpEvents, SDL_PollEvent, SDL_WaitEvent, SDL_WaitEventTimeout). The measured program
// carries no measuring code of its own; the counts are kept in memory and written with the present.
#include <SDL.h>
#include <dlfcn.h>
#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/probe_log.h"

namespace {

using PresentCall = void (*)(SDL_Renderer*);
using ReadPixelsCall = int (*)(SDL_Renderer*, const SDL_Rect*, Uint32, void*, int);

struct Region {
    bool Set = false;
    SDL_Rect Rect{};
};

Region ReadRegion()
{
    Region region;
    if (const char* text = std::getenv("TAVRIN_PROBE_REGION"))
        region.Set = std::sscanf(text, "%d,%d,%d,%d", &region.Rect.x, &region.Rect.y, &region.Rect.w, &region.Rect.h) == 4
                     && region.Rect.w > 0 && region.Rect.h > 0;
    return region;
}

// FNV-1a over the region's pixels; 0 when there is no region or it cannot be read.
std::uint64_t RegionHash(SDL_Renderer* renderer)
{
    static const Region region = ReadRegion();
    static const auto readPixels = reinterpret_cast<ReadPixelsCall>(dlsym(RTLD_NEXT, "SDL_RenderReadPixels"));
    if (!region.Set || !readPixels) return 0;
    static std::vector<Uint32> pixels(static_cast<std::size_t>(region.Rect.w) * region.Rect.h);
    if (readPixels(renderer, &region.Rect, SDL_PIXELFORMAT_ARGB8888, pixels.data(), region.Rect.w * 4) != 0)
        return 0;
    std::uint64_t hash = 14695981039346656037ull;
    for (const Uint32 pixel : pixels) {
        hash ^= pixel & 0xffffff;
        hash *= 1099511628211ull;
    }
    return hash;
}

// What happened since the last present. The measured programs call these from one thread.
struct SinceLastPresent {
    long Sleeps = 0;
    long Yields = 0;
    long Pumps = 0;
    std::int64_t FirstYield = 0;  // 0: no yield yet
    std::int64_t FirstYieldCpu = 0;
};

// CPU time of the calling thread, in nanoseconds.
std::int64_t ThreadCpu()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}
SinceLastPresent since;

template <typename Call>
Call Next(const char* name)
{
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer)
{
    static const auto present = Next<PresentCall>("SDL_RenderPresent");
    const std::uint64_t hash = RegionHash(renderer);
    const std::int64_t called = probe::Now();
    const bool yielded = since.FirstYield != 0;
    const std::int64_t yieldPhase = yielded ? called - since.FirstYield : 0;
    const std::int64_t yieldCpu = yielded ? ThreadCpu() - since.FirstYieldCpu : 0;
    probe::Append("idle " + std::to_string(since.Sleeps) + " " + std::to_string(since.Yields) + " "
                  + std::to_string(since.Pumps) + " " + std::to_string(yieldPhase) + " " + std::to_string(yieldCpu));
    since = {};
    present(renderer);
    const std::int64_t returned = probe::Now();
    probe::Append("present " + std::to_string(returned) + " " + std::to_string(hash) + " "
                  + std::to_string(returned - called));
}

extern "C" void SDL_Delay(Uint32 ms)
{
    static const auto delay = Next<void (*)(Uint32)>("SDL_Delay");
    ++since.Sleeps;
    delay(ms);
}

extern "C" int sched_yield()
{
    static const auto yield = Next<int (*)()>("sched_yield");
    if (since.Yields++ == 0) {
        since.FirstYield = probe::Now();
        since.FirstYieldCpu = ThreadCpu();
    }
    return yield();
}

extern "C" void SDL_PumpEvents()
{
    static const auto pump = Next<void (*)()>("SDL_PumpEvents");
    ++since.Pumps;
    pump();
}

extern "C" int SDL_PollEvent(SDL_Event* event)
{
    static const auto poll = Next<int (*)(SDL_Event*)>("SDL_PollEvent");
    ++since.Pumps;
    return poll(event);
}

extern "C" int SDL_WaitEvent(SDL_Event* event)
{
    static const auto wait = Next<int (*)(SDL_Event*)>("SDL_WaitEvent");
    ++since.Pumps;
    return wait(event);
}

extern "C" int SDL_WaitEventTimeout(SDL_Event* event, int timeout)
{
    static const auto wait = Next<int (*)(SDL_Event*, int)>("SDL_WaitEventTimeout");
    ++since.Pumps;
    return wait(event, timeout);
}
