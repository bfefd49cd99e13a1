#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

// One value of a trace line, named by its path: "frame", "hero.X", "input.AxisX",
// "shots[3].VX" (a shot by its slot), "draws[0].pattern" (a draw by its place). The value is the
// text the line holds for it.
struct TraceField {
    std::string Name;
    std::string Value;
};

// A line that is not a trace line: what is wrong with it.
class TraceLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The fields of a trace line in the line's order. Raises TraceLineError for a line that is not a
// JSON object, or one without a whole-number "frame" first.
std::vector<TraceField> TraceFields(std::string_view line);

}  // namespace replay
