#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "sound/Cue.h"
#include "sound/synth.h"

namespace sound {

// Plays the rendered effects and the charge's hum into one stream of samples at SampleRate. The
// game's thread starts effects and sets the hum; the audio device's thread takes the samples:
// each call holds the lock only for its own short work, so neither waits on the other for long.
// A limiter keeps any number of effects together below the loudest sample.
class Mixer {
public:
    explicit Mixer(std::array<Samples, CueCount> effects);

    void Play(Cue cue);
    // The hum follows this charge (0 stops it) for the next few frames' samples: a game that
    // stops telling it (paused, stopped) falls silent by itself.
    void SetHum(std::int32_t charge);
    // 0 to 100; 0 is silence.
    void SetVolume(int percent);
    // Muted, the stream is silence and what played is dropped.
    void SetMuted(bool muted);
    bool Muted() const;
    // Whether anything would sound now: an effect plays or the hum is on, at a volume above 0.
    bool Sounding() const;

    // The next count samples.
    void Mix(std::int16_t* out, std::size_t count);

private:
    struct Playing {
        const Samples* Effect = nullptr;
        std::size_t At = 0;
    };
    double HumSample();

    mutable std::mutex lock_;
    std::array<Samples, CueCount> effects_;
    std::array<Playing, MaxPlaying> playing_{};
    std::size_t next_ = 0;  // the slot the next effect takes when all play
    double gain_ = 0;
    bool muted_ = false;
    std::int32_t humCharge_ = 0;
    std::size_t humLeft_ = 0;  // samples until the charge told lapses
    double humPhase_ = 0;
    double humLevel_ = 0;  // eases to the hum's level or to 0, so that it never clicks
    double waverPhase_ = 0;
    std::uint16_t humNoise_ = 1;
    double limit_ = 1.0;
};

}  // namespace sound
