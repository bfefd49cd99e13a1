// Writing a recording, one line per run of frames that read the same; its lines are in
// docs/recording.md ("The recording").
#include "replay/script_writer.h"

#include <utility>

#include "replay/keys.h"

namespace replay {

// Frames that read the same are counted in one open run; a different frame, or Take with closeRun,
// turns that run into a line of its count and tokens. Finished lines gather in lines_ until Take
// hands them over.
std::string Tokens(const FrameReading& frame)
{
    std::string tokens;
    const auto add = [&tokens](const std::string& token) {
        if (!tokens.empty()) tokens += ' ';
        tokens += token;
    };
    for (const ScriptKey& key : ScriptKeys)
        if (frame.Input.*key.Held) add(std::string(key.Name));
    if (frame.Pad) {
        add("pad.x=" + std::to_string(frame.Input.PadX));
        add("pad.y=" + std::to_string(frame.Input.PadY));
        for (int button = 0; button < 32; ++button)
            if (frame.Input.PadButtons >> button & 1u) add("pad.b" + std::to_string(button));
    }
    return tokens;
}

void ScriptWriter::Add(const FrameReading& frame)
{
    // Before the first frame, and after a run is closed, there is nothing to write; without the
    // length test a line of 0 frames would come out.
    if (runLength_ > 0 && !(frame == run_)) EndRun();
    run_ = frame;
    ++runLength_;
    ++frames_;
}

std::string ScriptWriter::Take(bool closeRun)
{
    if (closeRun && runLength_ > 0) EndRun();
    return std::exchange(lines_, {});
}

void ScriptWriter::Restart(long frames)
{
    *this = {};
    // With no open run, Taken gives this number as well.
    frames_ = frames;
}

void ScriptWriter::EndRun()
{
    const std::string tokens = Tokens(run_);
    lines_ += std::to_string(runLength_);
    if (!tokens.empty()) lines_ += ' ' + tokens;
    lines_ += '\n';
    runLength_ = 0;
}

}  // namespace replay
