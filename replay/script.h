#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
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

// A run of frames with exactly these tokens held: a line of a script, or several alike in a row.
struct ScriptRun {
    long Count = 0;
    FrameInput Input;
};

// The runs of a script. Memory grows with the number of runs, never with their frames: each run
// takes 16 bytes, and lines alike in a row are one run.
struct Script {
    bool UsesPad = false;  // some line holds a pad. token: a controller is attached

    // Appends count frames holding input after the last run (lengthening it when it holds the
    // same). Count is at least 1, the whole stays within MaxScriptFrames and the pad axes within
    // -32768..32767, as a parsed script's do.
    void Add(const ScriptRun& run);
    // Keeps the first frames only (all when it holds no more).
    void CutTo(long frames);
    long FrameCount() const { return runs_.empty() ? 0 : runs_.back().End; }
    // What frame n (from 1) holds; nothing past the script's end.
    FrameInput InputAt(long frame) const;
    std::size_t RunCount() const { return runs_.size(); }
    // Run i (from 0), in order.
    ScriptRun RunAt(std::size_t i) const;

private:
    // A run packed: its last frame (so that a frame's run is found without walking the script)
    // and the input, the keys as bits in ScriptKeys' order. A pad axis fits 16 bits.
    struct PackedRun {
        std::int32_t End;
        std::uint32_t PadButtons;
        std::int16_t PadX, PadY;
        std::uint8_t Keys;
    };
    static PackedRun Pack(long end, const FrameInput& input);
    static FrameInput Unpack(const PackedRun& run);
    // Grown in blocks, not by doubling, so a long script never needs twice its size at once.
    std::deque<PackedRun> runs_;
};

// How many frames from the first the two scripts hold alike.
long SameFrames(const Script& a, const Script& b);

class ScriptError : public std::runtime_error {
public:
    ScriptError(std::int64_t line, const std::string& what) : std::runtime_error(what), Line(line) {}
    std::int64_t Line;
};

// The one line every program says a script error in, "name:line: what"; name is the script's as
// the caller shows it (quoted for a terminal or a box).
std::string ScriptErrorText(const std::string& shownName, const ScriptError& error);

// The most frames a script may hold, in one line and in all.
constexpr long MaxScriptFrames = 2147483647;

// Reads a script to its end. Lines end in LF, CR LF or CR alone. A UTF-8 byte order mark at its
// start is skipped; a control byte other than tab raises ScriptError naming it and its line, and
// any other text a message quotes is shown escaped.
Script ParseScript(std::string_view text);
Script ParseScript(std::istream& in);

}  // namespace replay
