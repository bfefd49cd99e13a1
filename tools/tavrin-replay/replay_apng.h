#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "toolbox/files/output_file.h"
#include "tools/tavrin-replay/replay_encoding.h"

namespace replay {

// A run's frames as one animated PNG: each shown for 1/60 s, looping for ever, lossless. Each
// frame is encoded as a PNG of its own; the first one's image data is the still picture a viewer
// without animation shows, the others' goes into frame data chunks after a frame control chunk.
// The frames are encoded beside the run. The file is written whole or not at all, as an
// OutputFile is.
class ApngWriter {
public:
    // Raises platform::FileError when the file cannot be started; frames is how many Add gets.
    ApngWriter(const std::string& path, long frames, int scale);

    // Takes a copy of the frame to encode. A frame that cannot be encoded or is not the first
    // one's size raises platform::Error, one that cannot be written platform::FileError, from
    // this call or a later one, Commit at the latest.
    void Add(const platform::Surface& frame);
    // Ends the file, to be put in place with the run's other outputs (toolbox::CommitTogether);
    // raises platform::Error when fewer frames were added than announced.
    toolbox::OutputFile& Finish();
    // Ends the file and puts it in place.
    void Commit() { Finish().Commit(); }

private:
    void Append(const std::vector<std::uint8_t>& png);
    void Chunk(const char (&type)[5], const std::vector<std::uint8_t>& data);

    toolbox::OutputFile file_;
    long frames_;
    int scale_;
    long added_ = 0;
    std::uint32_t sequence_ = 0;  // of the frame control and frame data chunks, from 0
    std::vector<std::uint8_t> header_;  // the first frame's header chunk
    EncodingQueue encoding_;
};

}  // namespace replay
