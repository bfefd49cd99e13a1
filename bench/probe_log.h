#pragma once

#include <cstdint>
#include <string>

// The probe's record of a run: one file named by TAVRIN_PROBE_LOG that every part of the probe
// appends lines to ("<what> <nanoseconds> ..."), on one clock that all processes share.
namespace probe {

constexpr const char* LogVariable = "TAVRIN_PROBE_LOG";

// CLOCK_MONOTONIC, in nanoseconds.
std::int64_t Now();

// Appends one line to the log in a single write, so that lines of several processes never mix.
// Does nothing when the variable is not set.
void Append(const std::string& line);

}  // namespace probe
