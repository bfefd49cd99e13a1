#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace replay {

// stb's deflate of the bytes, as its PNG writer makes it; quality is how many earlier places of
// the same three bytes it tries for a match. Throws std::bad_alloc when memory runs out, leaving
// nothing allocated.
std::vector<std::uint8_t> Deflated(std::span<const std::uint8_t> bytes, int quality);

}  // namespace replay
