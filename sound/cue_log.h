#pragma once

#include <string>

#include "sound/cue_watcher.h"

namespace sound {

// The runner's cue list: one JSON line per cue of the frame, {"frame":123,"cue":"jump"}; nothing
// for a frame without one.
std::string CueLines(long frame, const FrameSound& sound);

}  // namespace sound
