// The runner's --sounds list; its lines are in docs/sound.md ("Cues").
#include "sound/cue_log.h"

namespace sound {

std::string CueLines(long frame, const FrameSound& sound)
{
    std::string lines;
    for (const Cue cue : sound.Cues)
        lines += "{\"frame\":" + std::to_string(frame) + ",\"cue\":\"" + std::string(CueName(cue)) + "\"}\n";
    return lines;
}

}  // namespace sound
