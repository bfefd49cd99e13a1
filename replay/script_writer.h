#pragma once

#include <string>

#include "replay/script.h"

namespace replay {

// What one frame's control update read: the keys, and the first game controller when it could
// be read.
struct FrameReading {
    FrameInput Input;
    bool Pad = false;
    bool operator==(const FrameReading&) const = default;
};

// The tokens of a frame, in the order a recording writes them: the keys, then the controller's
// axes (0 included, so that the script attaches a controller) and buttons when it was read.
std::string Tokens(const FrameReading& frame);

// Turns frames into the lines of an input script, one line per run of identical frames.
class ScriptWriter {
public:
    void Add(const FrameReading& frame);
    // The lines of the runs that have ended; with the open run as well when closeRun is set (the
    // next frame starts a new line, even if it is the same).
    std::string Take(bool closeRun);
    long Frames() const { return frames_; }
    // The frames of the lines taken so far.
    long Taken() const { return frames_ - runLength_; }
    // Empty, as if it had taken the lines of that many frames.
    void Restart(long frames);

private:
    void EndRun();

    FrameReading run_;
    long runLength_ = 0;
    long frames_ = 0;
    std::string lines_;
};

}  // namespace replay
