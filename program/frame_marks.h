#pragma once

#include <cstdint>
#include <vector>

namespace program {

// Where a live file's frames end: the file can be cut back to a frame of the run and hold whole
// lines only.
class FrameMarks {
public:
    struct Mark {
        long Frame = 0;  // the file holds the frames up to this one
        std::uint64_t Size = 0;  // in its first bytes
    };

    // The file's first size bytes hold the frames up to frame, later than the last mark's.
    void Add(long frame, std::uint64_t size);
    // The last mark at or before frame (the file's start when there is none); the later ones go.
    Mark CutTo(long frame);

private:
    std::vector<Mark> marks_;
};

}  // namespace program
