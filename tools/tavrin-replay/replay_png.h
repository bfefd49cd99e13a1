#pragma once

#include <string>

#include "platform/display.h"

namespace replay {

// The names of a run's frame pictures, DIR/frame-00001.png and on: numbered with as many digits as
// the last frame needs (five at least), so that they sort in frame order.
class FrameNames {
public:
    // Makes the folder when it is not there (platform::FileError when it cannot); an empty
    // folder means no pictures.
    FrameNames(std::string folder, long lastFrame);
    bool Wanted() const { return !folder_.empty(); }
    std::string For(long frame) const;

private:
    std::string folder_;
    int digits_ = 5;
};

// Writes the surface as an RGB PNG, whole or not at all; raises platform::FileError naming the
// file when it cannot.
void WritePng(const std::string& path, const platform::Surface& surface);

}  // namespace replay
