#include "replay/shortest_real.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

namespace replay {

namespace {

// A finite value as sign, shortest significant digits and the power of ten of the last digit.
struct Decimal {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};

// fmt's plain "{}" writes the shortest round-trip digits (Dragonbox, binary32 for a float) in a
// layout of its own; reading them back out of it keeps to the library's public interface.
template <typename T>
Decimal ShortestDigits(T value)
{
    const std::string text = fmt::format("{}", value);
    Decimal decimal;
    std::string_view rest = text;
    if (rest.front() == '-') {
        decimal.Negative = true;
        rest.remove_prefix(1);
    }
    int fraction = 0;
    bool point = false;
    std::size_t i = 0;
    for (; i < rest.size() && rest[i] != 'e'; ++i) {
        if (rest[i] == '.') {
            point = true;
        } else {
            decimal.Digits += rest[i];
            if (point) ++fraction;
        }
    }
    decimal.Exponent = -fraction;
    if (i < rest.size()) decimal.Exponent += std::atoi(std::string(rest.substr(i + 1)).c_str());
    // Leading zeros of "0.001" and trailing zeros of "1000" say nothing of the digits.
    const std::size_t first = decimal.Digits.find_first_not_of('0');
    if (first == std::string::npos) return {decimal.Negative, "0", 0};
    decimal.Digits.erase(0, first);
    while (decimal.Digits.back() == '0') {
        decimal.Digits.pop_back();
        ++decimal.Exponent;
    }
    return decimal;
}

std::string Scientific(const Decimal& d)
{
    std::string text = d.Negative ? "-" : "";
    text += d.Digits.front();
    if (d.Digits.size() > 1) {
        text += '.';
        text.append(d.Digits, 1);
    }
    const int exponent = d.Exponent + static_cast<int>(d.Digits.size()) - 1;
    text += fmt::format("e{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    return text;
}

template <typename T>
std::string Fixed(T value, const Decimal& d)
{
    std::string text = d.Negative ? "-" : "";
    const int digits = static_cast<int>(d.Digits.size());
    if (d.Exponent > 0) {
        // Past the shortest digits the integer is written exactly, not padded with zeros.
        text = fmt::format("{:.0f}", static_cast<double>(value));
    } else if (digits + d.Exponent > 0) {
        text += std::string_view(d.Digits).substr(0, digits + d.Exponent);
        if (d.Exponent < 0) {
            text += '.';
            text += std::string_view(d.Digits).substr(digits + d.Exponent);
        }
    } else {
        text += "0.";
        text.append(-(digits + d.Exponent), '0');
        text += d.Digits;
    }
    return text;
}

// The length of the fixed text, without writing it: the exact integer has as many digits as
// the shortest digits padded with zeros.
int FixedLength(const Decimal& d)
{
    const int digits = static_cast<int>(d.Digits.size());
    int length = d.Negative ? 1 : 0;
    if (d.Exponent >= 0) return length + digits + d.Exponent;
    if (digits + d.Exponent > 0) return length + digits + 1;
    return length + 2 - d.Exponent;
}

template <typename T>
std::string Shortest(T value)
{
    if (!std::isfinite(value)) return fmt::format("{}", value);
    const Decimal decimal = ShortestDigits(value);
    std::string scientific = Scientific(decimal);
    if (static_cast<int>(scientific.size()) < FixedLength(decimal)) return scientific;
    return Fixed(value, decimal);
}

}  // namespace

std::string ShortestReal(float value) { return Shortest(value); }
std::string ShortestReal(double value) { return Shortest(value); }

}  // namespace replay
