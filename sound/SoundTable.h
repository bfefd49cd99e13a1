#pragma once

#include <array>
#include <cstdint>

#include "sound/Cue.h"

// The sound of every cue, made by the program at start: edit the numbers, rebuild, listen
// (docs/sound.md, "Effects").
// - Each effect is up to two voices played together.
// - A voice slides its pitch from StartHz to EndHz, evenly in octaves, over its length.
// - It rises to its level in AttackMs and fades to nothing by its end.
// - Levels are parts of the loudest sample (1.0); a few effects together stay clear of it.

namespace sound {

inline constexpr int SampleRate = 48000;

enum class Wave : std::uint8_t {
    Pulse,     // square at Duty 0.5, thinner below
    Triangle,  // soft, round
    Noise,     // hiss; its pitch is how often the noise changes
};

struct Voice {
    Wave Shape = Wave::Pulse;
    double Duty = 0.5;  // Pulse only: the high part of each period
    double StartHz = 0;
    double EndHz = 0;
    double DelayMs = 0;  // from the effect's start
    double LengthMs = 0;
    double AttackMs = 1;
    double Level = 0;  // 0: the voice is not used
};

struct Effect {
    std::array<Voice, 2> Voices;
};

// By cue, in the order of sound::Cue.
inline constexpr std::array<Effect, CueCount> Effects{{
    // Jump: a quick rising blip.
    {{{{.Shape = Wave::Pulse, .Duty = 0.25, .StartHz = 330, .EndHz = 880, .LengthMs = 110, .Level = 0.22}}}},
    // Land: a low thud.
    {{{{.Shape = Wave::Noise, .StartHz = 2400, .EndHz = 600, .LengthMs = 60, .Level = 0.18},
       {.Shape = Wave::Triangle, .StartHz = 140, .EndHz = 70, .LengthMs = 70, .Level = 0.25}}}},
    // Slide: a falling hiss.
    {{{{.Shape = Wave::Noise, .StartHz = 9000, .EndHz = 2000, .LengthMs = 180, .AttackMs = 10, .Level = 0.14}}}},
    // Ladder grab: a short click up.
    {{{{.Shape = Wave::Pulse, .Duty = 0.125, .StartHz = 520, .EndHz = 660, .LengthMs = 40, .Level = 0.16}}}},
    // Ladder step: a softer tick.
    {{{{.Shape = Wave::Triangle, .StartHz = 700, .EndHz = 600, .LengthMs = 30, .Level = 0.16}}}},
    // Normal shot: a short zap down.
    {{{{.Shape = Wave::Pulse, .Duty = 0.5, .StartHz = 1400, .EndHz = 500, .LengthMs = 70, .Level = 0.16}}}},
    // Medium shot: longer, with a thin edge.
    {{{{.Shape = Wave::Pulse, .Duty = 0.25, .StartHz = 1100, .EndHz = 300, .LengthMs = 140, .Level = 0.18},
       {.Shape = Wave::Noise, .StartHz = 6000, .EndHz = 3000, .LengthMs = 60, .Level = 0.08}}}},
    // Charged shot: a heavy blast.
    {{{{.Shape = Wave::Pulse, .Duty = 0.5, .StartHz = 700, .EndHz = 90, .LengthMs = 320, .Level = 0.2},
       {.Shape = Wave::Noise, .StartHz = 4000, .EndHz = 500, .LengthMs = 260, .Level = 0.14}}}},
    // Charge reached the medium level: a chime.
    {{{{.Shape = Wave::Triangle, .StartHz = 990, .EndHz = 990, .LengthMs = 90, .Level = 0.2}}}},
    // And the full level: a higher chime of two notes.
    {{{{.Shape = Wave::Triangle, .StartHz = 1320, .EndHz = 1320, .LengthMs = 60, .Level = 0.2},
       {.Shape = Wave::Triangle, .StartHz = 1760, .EndHz = 1760, .DelayMs = 60, .LengthMs = 90, .Level = 0.2}}}},
    // A shot gone off the screen: a faint tick.
    {{{{.Shape = Wave::Pulse, .Duty = 0.125, .StartHz = 240, .EndHz = 200, .LengthMs = 25, .Level = 0.06}}}},
}};

// The charge's hum: from HumFrom frames of holding the fire button, a tone that rises from LowHz
// to HighHz as the charge reaches the charged shot's level, then holds there, wavering. It stops
// as the button is let go.
struct HumSound {
    std::int32_t HumFrom;
    Wave Shape;
    double Duty;
    double LowHz;
    double HighHz;
    double WaverHz;  // how fast the held tone wavers, a few percent up and down
    double Level;
};
inline constexpr HumSound Hum{
    .HumFrom = 16, .Shape = Wave::Pulse, .Duty = 0.25, .LowHz = 110, .HighHz = 440, .WaverHz = 7, .Level = 0.06};

// Climbing plays its step at each change of the climbing picture, every this many climbing
// frames.
inline constexpr std::int32_t LadderStepEvery = 8;

// Effects that play at once; one more replaces the oldest.
inline constexpr int MaxPlaying = 8;

// The volume a new settings file starts with, 0 to 100.
inline constexpr int DefaultVolume = 70;

}  // namespace sound
