/*
 * Checks the synthesizer's rendered effects and the mixer that plays them, by looking at the
 * samples themselves. A mixer takes the rendered effects, is told of cues, hum and volume, and
 * moves on in time only as samples are drawn from it. The tests therefore draw a stretch and throw
 * it away to let a sound run out, then look at the peak of the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "chara/CharaUnit.h"
#include "sound/mixer.h"
#include "sound/synth.h"
#include "support/cases.h"

namespace {

using sound::Cue;

// A frame's samples at 60 frames a second.
constexpr std::size_t Frame = sound::SampleRate / 60;

int Peak(const std::vector<std::int16_t>& samples)
{
    // Widened to int so that -32768 has a positive counterpart; an empty buffer has the peak 0.
    int peak = 0;
    for (const std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

std::vector<std::int16_t> Next(sound::Mixer& mixer, std::size_t count)
{
    // Filled with a value other than 0, so that samples Mix failed to write cannot pass for
    // silence.
    std::vector<std::int16_t> out(count, 1234);
    mixer.Mix(out.data(), out.size());
    return out;
}

TEST(Synth, EveryCueHasASoundWithinItsVoicesLevels)
{
    const auto all = sound::RenderAll();
    for (std::size_t i = 0; i < sound::CueCount; ++i) {
        SCOPED_TRACE(std::string(sound::CueNames[i]));
        double level = 0;
        double longest = 0;
        for (const sound::Voice& voice : sound::Effects[i].Voices) {
            level += voice.Level;
            // A voice at level 0 does not lengthen the effect; otherwise the effect lasts until
            // its latest voice ends, delay included.
            if (voice.Level > 0) longest = std::max(longest, voice.DelayMs + voice.LengthMs);
        }
        EXPECT_EQ(all[i].size(), static_cast<std::size_t>(longest * sound::SampleRate / 1000 + 0.5));
        EXPECT_GT(Peak(all[i]), 0);
        // The worst case is all voices peaking together: levels of 0.3 and 0.2 would allow 0.5 *
        // 32767, with 1 more for rounding.
        EXPECT_LE(Peak(all[i]), level * 32767 + 1);
        // Short effects end at silence, without a click.
        EXPECT_LT(std::abs(int(all[i].back())), 400);
    }
}

TEST(Synth, TheNoiseRunsThroughEveryStateButZero)
{
    // One flag for each 15-bit state. 32767 steps without a repeat or a zero must have met all the
    // others, and the state is then back at 1.
    std::vector<bool> seen(1 << 15, false);
    std::uint16_t state = 1;
    for (int i = 0; i < (1 << 15) - 1; ++i) {
        ASSERT_NE(state, 0);
        ASSERT_FALSE(seen[state]) << "repeats after " << i;
        seen[state] = true;
        state = sound::NextNoise(state);
    }
    EXPECT_EQ(state, 1);
}

TEST(Synth, APulseIsHighForItsDutyOfEachPeriod)
{
    // With a duty of 0.25 the phase 0.2 is still in the high part and 0.3 is past it.
    EXPECT_EQ(sound::WaveAt(sound::Wave::Pulse, 0.25, 0.2, 1), 1.0);
    EXPECT_EQ(sound::WaveAt(sound::Wave::Pulse, 0.25, 0.3, 1), -1.0);
    EXPECT_EQ(sound::WaveAt(sound::Wave::Triangle, 0.5, 0.5, 1), 1.0);
    EXPECT_EQ(sound::WaveAt(sound::Wave::Triangle, 0.5, 0.0, 1), -1.0);
}

TEST(Mixer, SilentUntilACueAndThenAtOnce)
{
    sound::Mixer mixer(sound::RenderAll());
    EXPECT_EQ(Peak(Next(mixer, Frame)), 0);
    EXPECT_FALSE(mixer.Sounding());
    mixer.Play(Cue::Jump);
    EXPECT_TRUE(mixer.Sounding());
    // Within the first millisecond.
    EXPECT_GT(Peak(Next(mixer, sound::SampleRate / 1000)), 0);
    Next(mixer, sound::SampleRate);
    EXPECT_FALSE(mixer.Sounding());
    EXPECT_EQ(Peak(Next(mixer, Frame)), 0);
}

// What silences the mixer, each from a cue just started and a charge held.
struct Silence {
    const char* Name;
    void (*Apply)(sound::Mixer&);
};

const Silence Silences[] = {
    {"Muted", [](sound::Mixer& m) { m.SetMuted(true); }},
    {"VolumeZero", [](sound::Mixer& m) { m.SetVolume(0); }},
    {"VolumeBelowZero", [](sound::Mixer& m) { m.SetVolume(-5); }},
};

class Silenced : public testing::TestWithParam<Silence> {};

TEST_P(Silenced, WritesOnlyZeros)
{
    sound::Mixer mixer(sound::RenderAll());
    mixer.Play(Cue::ShotCharged);
    mixer.SetHum(200);
    // Applied after the cue and the hum, so it has to stop what is already under way, not merely
    // refuse what comes later.
    GetParam().Apply(mixer);
    EXPECT_FALSE(mixer.Sounding());
    const std::vector<std::int16_t> out = Next(mixer, 4 * Frame);
    EXPECT_TRUE(std::ranges::all_of(out, [](std::int16_t s) { return s == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Ways, Silenced, testing::ValuesIn(Silences), CaseName());

TEST(Mixer, AMutedMixerStartsNothingThatPlaysOnceUnmuted)
{
    sound::Mixer mixer(sound::RenderAll());
    mixer.SetMuted(true);
    mixer.Play(Cue::ShotCharged);
    mixer.SetMuted(false);
    EXPECT_TRUE(mixer.Muted() == false);
    EXPECT_EQ(Peak(Next(mixer, Frame)), 0);
}

TEST(Mixer, EveryCueAtOnceAtFullVolumeStaysBelowTheLoudestSample)
{
    sound::Mixer mixer(sound::RenderAll());
    mixer.SetVolume(100);
    mixer.SetHum(200);
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < sound::CueCount; ++i) mixer.Play(static_cast<Cue>(i));
    const std::vector<std::int16_t> out = Next(mixer, sound::SampleRate / 2);
    // Keeps the upper limit from being met by a mix that is merely faint.
    EXPECT_GT(Peak(out), 10000);
    EXPECT_LE(Peak(out), 0.9 * 32767 + 1);
}

TEST(Mixer, QuieterAtALowerVolume)
{
    sound::Mixer loud(sound::RenderAll()), quiet(sound::RenderAll());
    loud.SetVolume(100);
    quiet.SetVolume(50);
    loud.Play(Cue::Jump);
    quiet.Play(Cue::Jump);
    const int loudPeak = Peak(Next(loud, Frame)), quietPeak = Peak(Next(quiet, Frame));
    // Half the volume gives a quarter of the amplitude, as the square of 0.5 is 0.25. For a loud
    // peak of 8000 the quiet one must be 2000, give or take 160.
    EXPECT_NEAR(quietPeak, loudPeak / 4, loudPeak / 50);
}

TEST(Mixer, TheHumStartsAndStopsWithTheCharge)
{
    sound::Mixer mixer(sound::RenderAll());
    mixer.SetHum(sound::Hum.HumFrom);
    EXPECT_GT(Peak(Next(mixer, Frame)), 0);
    mixer.SetHum(0);
    // It eases out within a frame and is silent after.
    Next(mixer, Frame);
    EXPECT_EQ(Peak(Next(mixer, Frame)), 0);
    EXPECT_FALSE(mixer.Sounding());
}

TEST(Mixer, TheHumRisesWithTheCharge)
{
    // The number of rising zero crossings in a quarter second tells the pitch.
    const auto crossings = [](std::int32_t charge) {
        sound::Mixer mixer(sound::RenderAll());
        std::vector<std::int16_t> out;
        for (int frame = 0; frame < 15; ++frame) {
            // Told again before each frame, since a hum set only once lapses. The 15 frames make a
            // quarter second, so a 200 Hz hum would cross about 50 times.
            mixer.SetHum(charge);
            const std::vector<std::int16_t> next = Next(mixer, Frame);
            out.insert(out.end(), next.begin(), next.end());
        }
        int count = 0;
        for (std::size_t i = 1; i < out.size(); ++i) count += out[i - 1] < 0 && out[i] >= 0;
        return count;
    };
    const int low = crossings(sound::Hum.HumFrom), high = crossings(TChara::FullCharge);
    EXPECT_NEAR(low, sound::Hum.LowHz / 4, 2);
    EXPECT_NEAR(high, sound::Hum.HighHz / 4, 2);
}

TEST(Mixer, TheHumLapsesWhenNoFrameTellsItAgain)
{
    sound::Mixer mixer(sound::RenderAll());
    mixer.SetHum(200);
    EXPECT_GT(Peak(Next(mixer, 3 * Frame)), 0);
    // The fourth frame since SetHum is left unchecked; by the fifth the hum must be gone without a
    // SetHum(0).
    Next(mixer, Frame);
    EXPECT_EQ(Peak(Next(mixer, Frame)), 0);
}

TEST(Mixer, MoreEffectsThanItPlaysAtOnceReplaceTheOldest)
{
    sound::Mixer mixer(sound::RenderAll());
    // Three more than can play together. Were they queued instead, they could still be sounding
    // after the second drawn below.
    for (int i = 0; i < sound::MaxPlaying + 3; ++i) mixer.Play(Cue::ShotCharged);
    EXPECT_TRUE(mixer.Sounding());
    Next(mixer, sound::SampleRate);
    EXPECT_FALSE(mixer.Sounding());
}

}  // namespace
