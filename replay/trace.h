#pragma once

#include <string>
#include <vector>

class TForm1;

namespace replay {

// One pattern drawn from the character picture list.
struct DrawRecord {
    int Pattern = 0;
    int X = 0;
    int Y = 0;
    bool Mirrored = false;
};

// The trace line of a frame: the control state, the hero, the live shots and the character
// list's draws, as one JSON object without spaces.
std::string TraceLine(long frame, const TForm1& form, const std::vector<DrawRecord>& draws);

}  // namespace replay
