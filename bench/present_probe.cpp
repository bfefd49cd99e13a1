// Loaded into a program with LD_PRELOAD: notes every SDL_RenderPresent (when it returned, how long
// it took, and a hash of one rectangle of the picture it presented, TAVRIN_PROBE_REGION="x,y,w,h"
// in window pixels), so that the measured program carries no measuring code of its own.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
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

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer)
{
    static const auto present = reinterpret_cast<PresentCall>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    const std::uint64_t hash = RegionHash(renderer);
    const std::int64_t called = probe::Now();
    present(renderer);
    const std::int64_t returned = probe::Now();
    probe::Append("present " + std::to_string(returned) + " " + std::to_string(hash) + " "
                  + std::to_string(returned - called));
}
