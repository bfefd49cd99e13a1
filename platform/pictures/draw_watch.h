#pragma once

#include <functional>

#include "platform/display.h"

namespace platform {

// What the programs around the game watch of its drawing onto a surface, which the game itself
// never sees (this header is no role header): the trace lists the pattern draws of the hero's
// picture list, and the runner without pictures does no pixel work.
struct DrawWatch {
    // False: fills, stretches and pattern draws onto the surface leave its pixels as they are (a
    // resize still blackens it), while the draws are still told.
    bool Pixels = true;
    // Told of every pattern draw onto the surface, before it is clipped: the picture's list, the
    // pattern number and the place.
    std::function<void(const PictureList& list, int pattern, int x, int y, bool mirrored)> OnDraw;
    // Set: OnDraw is told of that list's draws only (a call for every tile of the scene is most
    // of a frame's time in a run that touches no pixel).
    const PictureList* Only = nullptr;
};

inline bool Surface::Drawing() const { return watch_.Watch == nullptr || watch_.Watch->Pixels; }

// Watches the draws onto that surface from now on; nullptr: no more. The watch must outlive the
// watching, and stays with the surface object, not with its pixels: a copy, or pixels swapped in,
// are not watched.
void Watch(Surface& surface, const DrawWatch* watch);

// The watch over the display's back surface, which the display keeps for as long as it lives;
// made on the first call.
DrawWatch& WatchOf(Display& display);

}  // namespace platform
