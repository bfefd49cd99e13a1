#pragma once

#include <cstdint>
#include <span>

namespace platform {

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or code points past
// U+10FFFF.
bool IsUtf8(std::span<const std::uint8_t> text);

}  // namespace platform
