/*
 * Marks are appended and dropped at the end, which keeps them sorted by frame for the search in
 * CutTo.
 */
#include "program/frame_marks.h"

#include <algorithm>

namespace program {

void FrameMarks::Add(long frame, std::uint64_t size)
{
    if (!marks_.empty() && marks_.back().Frame == frame) {
        marks_.back().Size = size;
        return;
    }
    marks_.push_back({frame, size});
}

FrameMarks::Mark FrameMarks::CutTo(long frame)
{
    // With marks at 0, 5 and 9, CutTo(7) drops 9 and returns 5's.
    const auto later = std::upper_bound(marks_.begin(), marks_.end(), frame,
                                        [](long wanted, const Mark& mark) { return wanted < mark.Frame; });
    marks_.erase(later, marks_.end());
    return marks_.empty() ? Mark{} : marks_.back();
}

}  // namespace program
