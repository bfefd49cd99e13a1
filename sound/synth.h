#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sound/Cue.h"
#include "sound/SoundTable.h"

namespace sound {

// Mono 16-bit samples at SampleRate.
using Samples = std::vector<std::int16_t>;

// The samples of one effect, as long as its longest voice lasts.
Samples Render(const Effect& effect);
// Every cue's effect, by cue: made once at start.
std::array<Samples, CueCount> RenderAll();

// One voice's waveform, from its phase within a period (0 to 1); noise takes its next value from
// state at the start of each period.
double WaveAt(Wave shape, double duty, double phase, std::uint16_t noise);
// The noise's next 15-bit shift register state: never 0 from a state that is not.
std::uint16_t NextNoise(std::uint16_t state);

}  // namespace sound
