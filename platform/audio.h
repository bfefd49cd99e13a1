#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

// Writes the next count mono 16-bit samples. The output calls it on its own thread (the page:
// on its audio callback), so it must be quick and never wait long.
using AudioFill = std::function<void(std::int16_t* samples, std::size_t count)>;

// The system's audio output, open and pulling samples from its fill until it is destroyed.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    // False once the device went away while playing (unplugged, its server stopped): it must be
    // opened again.
    virtual bool Playing() const = 0;
};

}  // namespace platform
