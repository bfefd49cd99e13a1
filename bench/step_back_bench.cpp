#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "bench/frames_counter.h"
#include "game/Unit1.h"
#include "platform/backends/headless/headless.h"
#include "program/live_session.h"
#include "replay/script.h"

// A step back in the window's replay: the script rerun from its start, unseen and unpaced, to the
// frame before, and that frame shown; then the step forward again that brings the replay back.
// The frames counter is the rerun's frames per second: one frame period (16.7 ms) of it is how
// far back one step can go within a frame's time.
namespace {

void StepBack(benchmark::State& state)
{
    const long frame = state.range(0);
    // Walking, jumping and firing the whole way, so that the shots are in play.
    std::istringstream text("19\n" + std::to_string(frame) + " right x z\n");
    platform::headless::HeadlessPlatform devices;
    devices.Clock().CurrentFolderPath = TAVRIN_BINARY_DIR;
    devices.Devices().KeepCalls = false;
    program::LiveSession session(devices, devices.Window(), {}, replay::ParseScript(text));
    TForm1 form(session.GamePlatform());
    session.Follow(form);
    while (devices.Screen()->Flips < frame) devices.Headless().IdleOnce();
    for (auto _ : state) {
        devices.Window().PressKey(platform::ProgramKey::Comma);
        devices.Headless().IdleOnce();
        devices.Window().PressKey(platform::ProgramKey::Period);
        devices.Headless().IdleOnce();
    }
    if (!devices.Headless().Errors.empty()) state.SkipWithError(devices.Headless().Errors.front().c_str());
    // Each step back reruns the script to the frame before the one shown.
    CountFrames(state, static_cast<double>(frame - 2));
}

BENCHMARK(StepBack)->Arg(600)->Arg(3600)->Arg(36000)->Unit(benchmark::kMillisecond);

}  // namespace
