#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "toolbox/files/output_file.h"
#include "tools/tavrin-replay/replay_png_encoder.h"

namespace replay {

// A run's frames as one animated PNG, looping for ever, lossless: the first frame whole, then of
// each frame only the rectangle that differs from the frame before, drawn over it; a frame the
// same as the one before lengthens that one's delay (whole 60ths of a second). Palette indices
// when the run's colours fit a palette, else RGB. The changed rectangles are kept until Commit,
// which knows the run's colours and encodes them on several threads. The file is written whole
// or not at all, as an OutputFile is (docs/animation.md).
class ApngWriter {
public:
    // Raises platform::FileError when the file cannot be started; frames is how many Add gets.
    ApngWriter(const std::string& path, long frames, int scale);

    // Takes what the frame changed. A frame too large to encode or not the first one's size
    // raises platform::Error.
    void Add(const platform::Surface& frame);
    // Encodes and ends the file, to be put in place with the run's other outputs
    // (toolbox::CommitTogether); raises platform::Error when fewer frames were added than
    // announced, platform::FileError when it cannot be written.
    toolbox::OutputFile& Finish();
    // Ends the file and puts it in place.
    void Commit() { Finish().Commit(); }

private:
    // A frame of the animation: where its rectangle goes and how many of the run's frames it shows.
    struct Shown {
        int X;
        int Y;
        PixelBlock Block;
        long Frames;
    };
    void Show(const platform::Surface& frame, int left, int top, int right, int bottom);
    void Write(const Shown& shown, const std::vector<std::uint8_t>& data);

    toolbox::OutputFile file_;
    long frames_;
    int scale_;
    long added_ = 0;
    platform::Surface previous_;
    std::vector<Shown> shown_;
    Palette palette_;
    std::uint32_t sequence_ = 0;  // of the frame control and frame data chunks, from 0
};

}  // namespace replay
