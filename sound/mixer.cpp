// Mixing what plays into the output's samples; the volume and the limit are in docs/sound.md
// ("Effects", "Out").
#include "sound/mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "chara/CharaUnit.h"

namespace sound {

namespace {

// The limiter holds the peaks here and lets go over about 50 ms.
constexpr double Ceiling = 0.9 * 32767.0;
constexpr double Release = 1.0 / (0.05 * SampleRate);
// The hum eases in and out over about 5 ms.
constexpr double HumEase = 1.0 / (0.005 * SampleRate);
constexpr double WaverDepth = 0.03;
// Three frames at 60 a second: longer than a frame takes even when one comes late.
constexpr std::size_t HumHold = 3 * SampleRate / 60;

// Loudness follows the square of the setting, closer to how volume is heard than the setting
// itself.
double Gain(int percent)
{
    const double part = std::clamp(percent, 0, 100) / 100.0;
    return part * part;
}

double HumHz(std::int32_t charge)
{
    const double reached = std::clamp(double(charge - Hum.HumFrom) / double(TChara::FullCharge - Hum.HumFrom), 0.0, 1.0);
    return Hum.LowHz * std::exp2(std::log2(Hum.HighHz / Hum.LowHz) * reached);
}

}  // namespace

Mixer::Mixer(std::array<Samples, CueCount> effects) : effects_(std::move(effects)), gain_(Gain(DefaultVolume)) {}

void Mixer::Play(Cue cue)
{
    const std::scoped_lock hold(lock_);
    if (muted_) return;
    const Samples* effect = &effects_[static_cast<std::size_t>(cue)];
    if (effect->empty()) return;
    const auto free = std::find_if(playing_.begin(), playing_.end(), [](const Playing& p) { return p.Effect == nullptr; });
    if (free != playing_.end()) {
        *free = {effect, 0};
        return;
    }
    playing_[next_] = {effect, 0};
    next_ = (next_ + 1) % playing_.size();
}

void Mixer::SetHum(std::int32_t charge)
{
    const std::scoped_lock hold(lock_);
    humCharge_ = charge;
    humLeft_ = HumHold;
}

void Mixer::SetVolume(int percent)
{
    const std::scoped_lock hold(lock_);
    gain_ = Gain(percent);
}

void Mixer::SetMuted(bool muted)
{
    const std::scoped_lock hold(lock_);
    muted_ = muted;
    if (!muted) return;
    playing_.fill({});
    humLevel_ = 0;
}

bool Mixer::Muted() const
{
    const std::scoped_lock hold(lock_);
    return muted_;
}

bool Mixer::Sounding() const
{
    const std::scoped_lock hold(lock_);
    const bool playing = std::any_of(playing_.begin(), playing_.end(), [](const Playing& p) { return p.Effect != nullptr; });
    return !muted_ && gain_ > 0 && (playing || humCharge_ > 0 || humLevel_ > 0);
}

double Mixer::HumSample()
{
    if (humLeft_ > 0 && --humLeft_ == 0) humCharge_ = 0;
    const double target = humCharge_ > 0 ? Hum.Level : 0.0;
    humLevel_ += std::clamp(target - humLevel_, -HumEase * Hum.Level, HumEase * Hum.Level);
    if (humLevel_ <= 0) return 0;
    double hz = HumHz(humCharge_);
    if (humCharge_ > TChara::FullCharge) {
        waverPhase_ = std::fmod(waverPhase_ + Hum.WaverHz / SampleRate, 1.0);
        hz *= 1.0 + WaverDepth * std::sin(2.0 * std::numbers::pi * waverPhase_);
    }
    humPhase_ += hz / SampleRate;
    if (humPhase_ >= 1.0) {
        humPhase_ -= std::floor(humPhase_);
        humNoise_ = NextNoise(humNoise_);
    }
    return humLevel_ * 32767.0 * WaveAt(Hum.Shape, Hum.Duty, humPhase_, humNoise_);
}

void Mixer::Mix(std::int16_t* out, std::size_t count)
{
    const std::scoped_lock hold(lock_);
    if (muted_ || gain_ <= 0) {
        std::fill_n(out, count, std::int16_t{0});
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        double sum = HumSample();
        for (Playing& p : playing_) {
            if (p.Effect == nullptr) continue;
            sum += (*p.Effect)[p.At];
            if (++p.At == p.Effect->size()) p = {};
        }
        const double loud = std::abs(sum * gain_);
        if (loud * limit_ > Ceiling)
            limit_ = Ceiling / loud;
        else
            limit_ = std::min(1.0, limit_ + Release);
        out[i] = static_cast<std::int16_t>(std::lround(sum * gain_ * limit_));
    }
}

}  // namespace sound
