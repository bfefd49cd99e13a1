#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace replay {

// What is held during one frame.
struct FrameInput {
    bool Left = false, Right = false, Up = false, Down = false;
    bool Z = false, X = false, A = false, S = false;
    std::int32_t PadX = 0, PadY = 0;
    std::uint32_t PadButtons = 0;  // bit N = button N
    bool operator==(const FrameInput&) const = default;
};

// One line of a script: count frames with exactly these tokens held.
struct ScriptRun {
    long Count = 0;
    FrameInput Input;
    std::int64_t Line = 0;
};

struct Script {
    std::vector<ScriptRun> Runs;  // read-only: Add keeps them and the frame index together
    bool UsesPad = false;  // some line holds a pad. token: a controller is attached

    // Appends a run after the last one.
    void Add(const ScriptRun& run);
    long FrameCount() const { return ends_.empty() ? 0 : ends_.back(); }
    // What frame n (from 1) holds; nothing past the script's end.
    FrameInput InputAt(long frame) const;

private:
    // The last frame of each run, so that a frame's run is found without walking the script.
    std::vector<long> ends_;
};

class ScriptError : public std::runtime_error {
public:
    ScriptError(std::int64_t line, const std::string& what) : std::runtime_error(what), Line(line) {}
    std::int64_t Line;
};

// The most frames a script may hold, in one line and in all.
constexpr long MaxScriptFrames = 2147483647;

// Reads a script to its end. A UTF-8 byte order mark at its start is skipped; a control byte
// other than tab and carriage return raises ScriptError naming it and its line.
Script ParseScript(std::istream& in);

}  // namespace replay
