// Rendering each cue's effect and the hum from sound/SoundTable.h; the voices are in
// docs/sound.md ("Effects").
#include "sound/synth.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

// Levels of 1.0 and -1.0 become 32767 and -32767, so both halves of a wave keep the same height.
constexpr double FullScale = 32767.0;

std::size_t SamplesIn(double ms) { return static_cast<std::size_t>(std::lround(ms * SampleRate / 1000.0)); }

// A linear rise to 1 over the attack, then a fall to 0 by the end: short, percussive.
double Envelope(std::size_t at, std::size_t attack, std::size_t length)
{
    if (at < attack) return double(at) / double(attack);
    // An attack as long as the voice leaves no fall, and this division by zero is then not
    // reached.
    return double(length - at) / double(length - attack);
}

void AddVoice(const Voice& voice, std::vector<double>& mix)
{
    const std::size_t start = SamplesIn(voice.DelayMs);
    const std::size_t length = SamplesIn(voice.LengthMs);
    // At least one sample of attack keeps the rise from dividing by zero. The inner max keeps the
    // clamp's bounds in order when the length is 0.
    const std::size_t attack = std::clamp<std::size_t>(SamplesIn(voice.AttackMs), 1, std::max<std::size_t>(length, 1));
    if (length == 0 || voice.Level <= 0 || voice.StartHz <= 0 || voice.EndHz <= 0) return;
    // Voices overlap, so the mix only grows: the full charge chime needs 2880 samples for its
    // first note and 7200 with the delayed second.
    if (mix.size() < start + length) mix.resize(start + length, 0.0);
    const double octaves = std::log2(voice.EndHz / voice.StartHz);
    double phase = 0;
    std::uint16_t noise = 1;
    for (std::size_t i = 0; i < length; ++i) {
        // Equal times give equal pitch ratios: halfway from 330 to 880 Hz the tone is at about
        // 539, not 605.
        const double hz = voice.StartHz * std::exp2(octaves * double(i) / double(length));
        // Adding up the phase keeps the wave unbroken while its pitch slides.
        phase += hz / SampleRate;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            noise = NextNoise(noise);
        }
        mix[start + i] += voice.Level * Envelope(i, attack, length) * WaveAt(voice.Shape, voice.Duty, phase, noise);
    }
}

}  // namespace

std::uint16_t NextNoise(std::uint16_t state)
{
    const std::uint16_t bit = static_cast<std::uint16_t>((state ^ (state >> 1)) & 1);
    return static_cast<std::uint16_t>((state >> 1) | (bit << 14));
}

double WaveAt(Wave shape, double duty, double phase, std::uint16_t noise)
{
    switch (shape) {
    case Wave::Pulse: return phase < duty ? 1.0 : -1.0;
    case Wave::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case Wave::Noise: return (noise & 1) != 0 ? 1.0 : -1.0;
    }
    return 0.0;
}

Samples Render(const Effect& effect)
{
    std::vector<double> mix;
    for (const Voice& voice : effect.Voices) AddVoice(voice, mix);
    Samples samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(), [](double value) {
        // Two voices may add up to more than 1.0, which would not fit 16 bits unclamped.
        return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * FullScale));
    });
    return samples;
}

std::array<Samples, CueCount> RenderAll()
{
    std::array<Samples, CueCount> all;
    for (std::size_t i = 0; i < CueCount; ++i) all[i] = Render(Effects[i]);
    return all;
}

}  // namespace sound
