#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sound {

// What the hero or a shot did in a frame that has a sound of its own. The game's shots end only
// by leaving the screen sideways; nothing hits them.
enum class Cue : std::uint8_t {
    Jump,          // left the ground upward
    Land,          // came down onto ground or a ladder's top from the air
    Slide,         // a slide started
    LadderGrab,    // took hold of a ladder
    LadderStep,    // climbed far enough for the next climbing picture
    ShotNormal,    // a shot fired, by kind
    ShotMedium,
    ShotCharged,
    ChargeMedium,  // the held charge reached the medium shot's level
    ChargeFull,    // and the charged shot's
    ShotGone,      // a shot left the screen
};
inline constexpr std::size_t CueCount = 11;

// The names the runner's cue lists use, by cue.
inline constexpr std::array<std::string_view, CueCount> CueNames = {
    "jump",         "land",        "slide",       "ladder-grab",   "ladder-step", "shot-normal",
    "shot-medium",  "shot-charged", "charge-medium", "charge-full", "shot-gone",
};

constexpr std::string_view CueName(Cue cue) { return CueNames[static_cast<std::size_t>(cue)]; }

}  // namespace sound
