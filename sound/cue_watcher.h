#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "chara/CharaUnit.h"
#include "sound/Cue.h"

class TForm1;

namespace sound {

// What one frame sounds like: its cues, in the order of sound::Cue, and the charge the hum
// follows (0: no hum).
struct FrameSound {
    std::vector<Cue> Cues;
    std::int32_t Hum = 0;
};

// Names what the game did from its state after each frame, compared with the state after the one
// before: the game itself calls nothing. A form is seen from its start (no hero yet) on.
class CueWatcher {
public:
    // The frame that has just run.
    FrameSound Watch(const TForm1& form);
    // Takes the form as it is now without a sound: the frames before it were not heard (a
    // replay run again to an earlier frame).
    void Skip(const TForm1& form);

private:
    struct Seen {
        bool Alive = false;
        TChara Hero{};
        std::size_t Shots = 0;
    };
    static Seen Look(const TForm1& form);

    Seen last_;
    // The highest charge level cued since the fire button was pressed: a full charge cycles
    // through the charged level again without a new chime.
    int chargeLevel_ = 0;
};

}  // namespace sound
