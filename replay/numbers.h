#pragma once

#include <charconv>
#include <string_view>
#include <system_error>

namespace replay {

// The whole text is a number of type T (no sign prefix other than '-', no spaces).
template <typename T>
bool ParseNumber(std::string_view text, T& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end && !text.empty();
}

}  // namespace replay
