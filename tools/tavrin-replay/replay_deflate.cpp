#include "tools/tavrin-replay/replay_deflate.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>

namespace replay {

namespace {

// The blocks stb holds in this thread's deflate under way, freed when a later one cannot be had.
thread_local std::vector<void*> held;

void* Allocate(std::size_t size)
{
    held.reserve(held.size() + 1);
    void* block = std::malloc(size);
    if (!block) throw std::bad_alloc();
    held.push_back(block);
    return block;
}

void* Reallocate(void* block, std::size_t size)
{
    if (!block) return Allocate(size);
    void* moved = std::realloc(block, size);
    if (!moved) throw std::bad_alloc();
    *std::find(held.begin(), held.end(), block) = moved;
    return moved;
}

void Release(void* block)
{
    if (!block) return;
    held.erase(std::find(held.begin(), held.end(), block));
    std::free(block);
}

void ReleaseAll()
{
    for (void* block : held) std::free(block);
    held.clear();
}

}  // namespace

}  // namespace replay

// stb's writer compiled here with allocations that throw: the library's own build asserts on a
// failed allocation, and the assertion's message, finding no memory either, ends the program.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#define STBIW_MALLOC(size) replay::Allocate(size)
#define STBIW_REALLOC(block, size) replay::Reallocate(block, size)
#define STBIW_FREE(block) replay::Release(block)
#include <stb_image_write.h>

namespace replay {

std::vector<std::uint8_t> Deflated(std::span<const std::uint8_t> bytes, int quality)
{
    if (bytes.size() > INT_MAX) throw std::bad_alloc();
    held.clear();
    try {
        int size = 0;
        // stb reads the bytes only.
        auto* data = stbi_zlib_compress(const_cast<unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), &size, quality);
        std::vector<std::uint8_t> deflated(data, data + size);
        Release(data);
        return deflated;
    } catch (...) {
        ReleaseAll();
        throw;
    }
}

}  // namespace replay
