#pragma once

#include <string>

namespace replay {

// The shortest decimal text that reads back as the same value, laid out as C++17's std::to_chars
// without a format writes it: fixed or scientific, whichever is shorter (fixed on a tie), and a
// fixed integer too large for the shortest digits written out exactly. One formatter on every
// platform, so that traces are the same bytes everywhere, whatever the standard library offers.
std::string ShortestReal(float value);
std::string ShortestReal(double value);

}  // namespace replay
