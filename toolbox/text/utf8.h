#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace toolbox {

// One well-formed UTF-8 character: its code point and how many bytes it takes.
struct Utf8Char {
    std::uint32_t Code;
    std::size_t Length;
};

// The character that starts at text[at], or nothing when the bytes there are not well-formed
// UTF-8 (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
std::optional<Utf8Char> DecodeUtf8(std::span<const std::uint8_t> text, std::size_t at);

// Well-formed UTF-8 throughout.
bool IsUtf8(std::span<const std::uint8_t> text);

}  // namespace toolbox
