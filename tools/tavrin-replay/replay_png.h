#pragma once

#include <optional>
#include <string>

#include "platform/display.h"
#include "toolbox/files/output_folder.h"
#include "tools/tavrin-replay/replay_encoding.h"

namespace replay {

// The names of a run's frame pictures, DIR/frame-00001.png and on: numbered with as many digits as
// the last frame needs (five at least), so that they sort in frame order.
class FrameNames {
public:
    FrameNames(std::string folder, long lastFrame);
    std::string For(long frame) const;
    // The file's name within the folder: frame-00001.png.
    std::string Name(long frame) const;
    // Whether a file of that name is one of a run's frame pictures.
    static bool IsFrame(const std::string& name);

private:
    std::string folder_;
    int digits_ = 5;
};

// A run's frame pictures, whole or not at all: they go into a fresh folder, which replaces the
// folder's earlier frames only when Commit is reached, so a failed run leaves them as they were
// and a shorter run leaves no old frame past its end. The frames are encoded beside the run and
// waited for once, at Commit, not each as it is written. A folder that holds anything but frames is refused unless forced.
class FrameFolder {
public:
    // An empty folder means no pictures. Raises platform::FileError when the folder cannot be
    // used, before any frame runs.
    FrameFolder(const std::string& folder, long lastFrame, bool force);
    bool Wanted() const { return fresh_.has_value(); }
    // Takes a copy of the frame to encode and write. Raises platform::FileError naming the frame's
    // file in the folder asked for, from this call or a later one, Commit at the latest.
    void Write(long frame, const platform::Surface& surface);
    // Every frame encoded and written: the folder, to be put in place with the run's other
    // outputs (toolbox::CommitTogether); null when no pictures are wanted.
    toolbox::OutputFolder* Finish();
    void Commit();

private:
    std::optional<toolbox::OutputFolder> fresh_;
    std::optional<FrameNames> shown_;  // the names as the folder asked for has them
    EncodingQueue encoding_;
};

}  // namespace replay
