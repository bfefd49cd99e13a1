#pragma once

#include <cstddef>
#include <string>

namespace replay {

// The shortest decimal text that reads back as the same value, laid out as C++17's std::to_chars
// without a format writes it: fixed or scientific, whichever is shorter (fixed on a tie), and a
// fixed integer too large for the shortest digits written out exactly. One formatter on every
// platform, so that traces are the same bytes everywhere, whatever the standard library offers.
std::string ShortestReal(float value);
std::string ShortestReal(double value);

// Room enough for any of those texts ("-2.2250738585072014e-308" is the longest kind, 24).
constexpr std::size_t LongestReal = 32;

// The same text written at out, which has room for LongestReal characters; returns its end. It
// makes no string of its own, for the trace's writer, which writes every frame.
char* WriteShortestReal(char* out, float value);
char* WriteShortestReal(char* out, double value);

}  // namespace replay
