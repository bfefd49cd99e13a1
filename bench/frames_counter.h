#pragma once

#include <benchmark/benchmark.h>

// Every benchmark reports the same one counter, "frames": the frames it ran per second, given
// how many frames one iteration is (a benchmark of one part of a frame counts one). Google
// Benchmark's CSV output aborts when the benchmarks of a run carry different counters.
inline void CountFrames(benchmark::State& state, double framesPerIteration)
{
    state.counters["frames"] = benchmark::Counter(framesPerIteration, benchmark::Counter::kIsIterationInvariantRate);
}
