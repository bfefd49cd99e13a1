#include "replay/shortest_real.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <fmt/compile.h>
#include <fmt/format.h>

namespace replay {

namespace {

// A finite value as sign, shortest significant digits and the power of ten of the last digit.
struct Decimal {
    bool Negative = false;
    char Digits[LongestReal] = {};
    int Count = 0;
    int Exponent = 0;
};

// fmt's plain "{}" writes the shortest round-trip digits (Dragonbox, binary32 for a float) in a
// layout of its own; reading them back out of it keeps to the library's public interface. The
// format is compiled (FMT_COMPILE): without fmt's parser of formats at run time and its writers
// for every other type, the web build's program is 36 KB smaller.
template <typename T>
Decimal ShortestDigits(T value)
{
    // At most 24 characters ("-2.2250738585072014e-308").
    char text[LongestReal];
    std::string_view rest(text, static_cast<std::size_t>(fmt::format_to(text, FMT_COMPILE("{}"), value) - text));
    Decimal decimal;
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
            decimal.Digits[decimal.Count++] = rest[i];
            if (point) ++fraction;
        }
    }
    decimal.Exponent = -fraction;
    if (i < rest.size()) {
        std::string_view power = rest.substr(i + 1);
        if (power.front() == '+') power.remove_prefix(1);
        int exponent = 0;
        std::from_chars(power.data(), power.data() + power.size(), exponent);
        decimal.Exponent += exponent;
    }
    // Leading zeros of "0.001" and trailing zeros of "1000" say nothing of the digits.
    char* const end = decimal.Digits + decimal.Count;
    char* const first = std::find_if(decimal.Digits, end, [](char c) { return c != '0'; });
    if (first == end) return {decimal.Negative, {'0'}, 1, 0};
    decimal.Count = static_cast<int>(std::copy(first, end, decimal.Digits) - decimal.Digits);
    while (decimal.Digits[decimal.Count - 1] == '0') {
        --decimal.Count;
        ++decimal.Exponent;
    }
    return decimal;
}

char* Scientific(char* out, const Decimal& d)
{
    if (d.Negative) *out++ = '-';
    *out++ = d.Digits[0];
    if (d.Count > 1) {
        *out++ = '.';
        out = std::copy(d.Digits + 1, d.Digits + d.Count, out);
    }
    const int exponent = d.Exponent + d.Count - 1;
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    if (std::abs(exponent) < 10) *out++ = '0';
    return std::to_chars(out, out + 3, std::abs(exponent)).ptr;
}

// The integer a value is, written out exactly, here rather than by fmt's "{:.0f}", whose writer
// of a precision was 36 KB of the web build's program. It is one the fixed layout is chosen for,
// so below 10^23 (under 2^77): its 53-bit significand doubled as often as its power of two says,
// in base 10^9, three places.
char* ExactInteger(char* out, double value)
{
    if (value < 0) {
        *out++ = '-';
        value = -value;
    }
    int power = 0;
    const double fraction = std::frexp(value, &power);
    constexpr int SignificandBits = 53;
    std::uint64_t significand = static_cast<std::uint64_t>(std::ldexp(fraction, SignificandBits));
    power -= SignificandBits;
    // A value below 2^53 has no bits below its point: its significand shifted back is the value.
    if (power < 0) {
        significand >>= -power;
        power = 0;
    }
    constexpr std::uint32_t Base = 1'000'000'000;
    std::uint32_t places[3] = {static_cast<std::uint32_t>(significand % Base),
                               static_cast<std::uint32_t>(significand / Base % Base),
                               static_cast<std::uint32_t>(significand / Base / Base)};
    for (; power > 0; --power) {
        std::uint32_t carry = 0;
        for (std::uint32_t& place : places) {
            const std::uint64_t doubled = std::uint64_t{place} * 2 + carry;
            place = static_cast<std::uint32_t>(doubled % Base);
            carry = static_cast<std::uint32_t>(doubled / Base);
        }
    }
    int top = 2;
    while (top > 0 && places[top] == 0) --top;
    out = std::to_chars(out, out + 10, places[top]).ptr;
    for (int place = top - 1; place >= 0; --place) {
        char digits[9];
        const char* end = std::to_chars(digits, digits + 9, places[place]).ptr;
        out = std::fill_n(out, 9 - (end - digits), '0');
        out = std::copy(static_cast<const char*>(digits), end, out);
    }
    return out;
}

template <typename T>
char* Fixed(char* out, T value, const Decimal& d)
{
    // Past the shortest digits the integer is written exactly, not padded with zeros.
    if (d.Exponent > 0) return ExactInteger(out, static_cast<double>(value));
    if (d.Negative) *out++ = '-';
    const int whole = d.Count + d.Exponent;
    if (whole > 0) {
        out = std::copy(d.Digits, d.Digits + whole, out);
        if (d.Exponent < 0) {
            *out++ = '.';
            out = std::copy(d.Digits + whole, d.Digits + d.Count, out);
        }
        return out;
    }
    *out++ = '0';
    *out++ = '.';
    out = std::fill_n(out, -whole, '0');
    return std::copy(d.Digits, d.Digits + d.Count, out);
}

// The length of the fixed text, without writing it: the exact integer has as many digits as
// the shortest digits padded with zeros.
int FixedLength(const Decimal& d)
{
    const int length = d.Negative ? 1 : 0;
    if (d.Exponent >= 0) return length + d.Count + d.Exponent;
    if (d.Count + d.Exponent > 0) return length + d.Count + 1;
    return length + 2 - d.Exponent;
}

template <typename T>
char* Shortest(char* out, T value)
{
    if (!std::isfinite(value)) return fmt::format_to(out, FMT_COMPILE("{}"), value);
    const Decimal decimal = ShortestDigits(value);
    char* const scientific = Scientific(out, decimal);
    if (scientific - out < FixedLength(decimal)) return scientific;
    return Fixed(out, value, decimal);
}

template <typename T>
std::string ShortestText(T value)
{
    char text[LongestReal];
    return std::string(text, Shortest(text, value));
}

}  // namespace

char* WriteShortestReal(char* out, float value) { return Shortest(out, value); }
char* WriteShortestReal(char* out, double value) { return Shortest(out, value); }
std::string ShortestReal(float value) { return ShortestText(value); }
std::string ShortestReal(double value) { return ShortestText(value); }

}  // namespace replay
