#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/frames_counter.h"
#include "game/Unit1.h"
#include "platform/backends/headless/headless.h"
#include "platform/system.h"
#include "program/live_session.h"
#include "support/held_devices.h"

// A rewind in live play, N frames into the run, recording and tracing as a player asking for both
// files would: each step back shows the frame before, rebuilt from the state kept up to a second
// before it, and cuts both files back. A step's cost depends on how far its kept state is, not on
// how long the run is; the benchmark takes 600 steps back (10 s of rewinding, every distance
// from a kept state ten times), and the frames counter is steps a second.
namespace {

namespace fs = std::filesystem;

replay::FrameInput Played(long frame)
{
    replay::FrameInput input;
    input.Right = frame % 400 < 200;
    input.Left = !input.Right;
    input.X = frame % 50 > 30;
    input.Z = frame % 20 < 3;
    return input;
}

void Rewind(benchmark::State& state)
{
    const long frame = state.range(0);
    const fs::path folder = fs::temp_directory_path() / "tavrin-rewind-bench";
    fs::create_directories(folder);
    program::Options options;
    options.Record = (folder / "rec.txt").string();
    options.Trace = (folder / "live.jsonl").string();
    platform::headless::HeadlessPlatform devices;
    devices.Clock().CurrentFolderPath = TAVRIN_BINARY_DIR;
    devices.Devices().KeepCalls = false;
    {
        program::LiveSession session(devices, devices.Window(), options, std::nullopt);
        TForm1 form(session.GamePlatform());
        session.Follow(form);
        while (session.Frame() < frame) {
            HoldOnDevices(devices, Played(session.Frame() + 1));
            devices.Headless().IdleOnce();
        }
        devices.Clock().SetKeyDown(platform::VK_BACK, true);
        for (auto _ : state) {
            // A frame period on, the next step back is due.
            devices.Clock().Advance(platform::headless::HeadlessSystem::Frequency / 60);
            devices.Headless().IdleOnce();
        }
        if (session.Frame() != frame - static_cast<long>(state.iterations()))
            state.SkipWithError("a step back did not come each time");
        if (!devices.Headless().Errors.empty()) state.SkipWithError(devices.Headless().Errors.front().c_str());
        CountFrames(state, 1);
    }
    fs::remove_all(folder);
}

// 1 minute, 10 minutes and an hour into the run.
BENCHMARK(Rewind)->Arg(3600)->Arg(36000)->Arg(216000)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
