// The sound's costs: every cue's effect made at start (target under 5 ms all together) and one
// game frame's samples mixed with many effects and the hum at once (target under 50 µs). The
// frames counter counts audio frames (samples of the one channel), as a rate.
#include <benchmark/benchmark.h>

#include <vector>

#include "sound/mixer.h"
#include "sound/synth.h"

namespace {

constexpr std::size_t FrameSamples = sound::SampleRate / 60;

void RenderAllCues(benchmark::State& state)
{
    std::size_t samples = 0;
    for (auto _ : state) {
        const auto all = sound::RenderAll();
        benchmark::DoNotOptimize(all.data());
        samples = 0;
        for (const sound::Samples& effect : all) samples += effect.size();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(samples), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(RenderAllCues)->Unit(benchmark::kMillisecond);

// Every slot playing the longest effect, the hum on past the full charge (its waver too).
void MixFrame(benchmark::State& state)
{
    sound::Mixer mixer(sound::RenderAll());
    mixer.SetVolume(100);
    std::vector<std::int16_t> out(FrameSamples);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < sound::MaxPlaying; ++i) mixer.Play(sound::Cue::ShotCharged);
        mixer.SetHum(200);
        state.ResumeTiming();
        mixer.Mix(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(FrameSamples), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(MixFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
