#pragma once

#include <string>
#include <string_view>

namespace replay {

// How the first line of a recording starts; the version that made it follows, then the build and
// the date: "# recorded by tavrin 1.0.0 (Linux, GCC 12.2.0, RelWithDebInfo) on ...".
inline constexpr std::string_view RecordingHeadingStart = "# recorded by tavrin ";

// The version the heading of a recording names; empty when the text does not start with one.
std::string RecordedVersion(std::string_view text);

// What to say before replaying a recording that another version made: it still plays, but may
// not play the same; the version named is shown escaped. Empty when the text names no version or
// this one.
std::string VersionWarning(std::string_view text, std::string_view thisVersion);

}  // namespace replay
