#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace replay {

// A trace to compare: the name it is told by and its lines, without their line feeds.
struct NamedTrace {
    std::string Name;
    std::vector<std::string> Lines;
};

// Input that cannot be compared: "NAME:LINE: what is wrong".
class TraceDiffError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Compares two traces frame by frame (by their frame numbers) and writes to out the first frame
// that differs, then for at most `most` differing frames each field that differs as
// "frame 123 hero.X 40.5 -> 41" (a field one line lacks is "(none)"; a frame one trace lacks,
// "frame 9 only in NAME"), then a summary:
// how many frames differ, the first and the last. Returns whether they differ. Raises
// TraceDiffError for a line that is not a trace line, frames out of order, or two traces of
// different layouts (the fields of their first frames' input and hero).
bool DiffTraces(const NamedTrace& before, const NamedTrace& after, long most, std::ostream& out);

}  // namespace replay
