#pragma once

#include <string>

class TJoyKeyD;

namespace program {

// What the overlay of live play shows: with the input display on, the six game inputs (lit: the
// symbol; unlit: a dot), the frame, the clock, the rewinds and the save slot; and a short note.
struct PlayView {
    bool Inputs = false;
    const TJoyKeyD* Pad = nullptr;  // the inputs of the frame shown
    long Frame = 0;
    long Rewinds = 0;
    int Slot = 1;
    std::string Note;  // empty: none
};

std::string PlayOverlay(const PlayView& view);
// The time of that many frames at 60 a second: "mm:ss.ff", minutes past 99 as they come.
std::string ClockText(long frames);

}  // namespace program
