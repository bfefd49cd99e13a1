// The runner's frames per second over a long run of play: each frame run, traced and, with
// pictures, encoded as tavrin-replay writes it (beside the run, taken in frame order). The first
// figure is a run that writes no pictures (and so does no pixel work), the second one with
// --png's or --apng's encoding.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "bench/frames_counter.h"
#include "replay/trace.h"
#include "tools/tavrin-replay/replay_encoding.h"
#include "tools/tavrin-replay/replay_frame_png.h"
#include "tools/tavrin-replay/replay_session.h"

namespace {

// Walk, jump, fire, charge and let go, slide, stand; over and over, far longer than one timing.
replay::Script LongPlay()
{
    std::string text;
    for (int cycle = 0; cycle < 20000; ++cycle) text += "40 right\n20 right x\n2 z\n2\n90 left z\n2 down\n2 down x\n40\n";
    std::istringstream in(text);
    return replay::ParseScript(in);
}

void RunnerFrames(benchmark::State& state)
{
    const bool pictures = state.range(0) != 0;
    replay::Session session(LongPlay(), {TAVRIN_BINARY_DIR, platform::SceneWidth, platform::SceneHeight, pictures});
    const long batch = pictures ? 16 : 1024;
    std::size_t bytes = 0;
    replay::EncodingQueue encoding;
    const auto take = [&](const std::vector<std::uint8_t>& png) { bytes += png.size(); };
    for (auto _ : state) {
        session.Run(batch, [&](const replay::FrameView& view) {
            bytes += (replay::TraceLine(view.Frame, view.Form, view.Draws) + '\n').size();
            if (pictures)
                encoding.Add([picture = view.Picture] { return replay::EncodeFramePng(picture, 1); }, take);
        });
    }
    encoding.Finish();
    benchmark::DoNotOptimize(bytes);
    CountFrames(state, static_cast<double>(batch));
    state.SetLabel(pictures ? "trace and PNG" : "trace only");
}
// Wall-clock time: the encodings run on other threads than the one timed.
BENCHMARK(RunnerFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
