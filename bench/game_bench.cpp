// The game's per-frame work on the headless platform: the simulation step, the drawing, the
// stretch, the control update and a whole frame as the replay runner plays it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/bench_game.h"
#include "bench/frames_counter.h"

namespace {

// Input scripts that bring the hero into each measured situation; the hero lands on the screen's
// bottom in the 19th step.
constexpr const char* Walking = "30\n12 left\n";
constexpr const char* Jumping = "30\n4 x\n";
constexpr const char* ThreeShots =
    "30\n1 right z\n1 right\n1 right z\n1 right\n1 right z\n1 right x z\n3 right x z\n";

// Steps timed between two restores: short enough that the situation holds (the hero is still
// rising, the shots are still on screen), long enough to hide the clock readings.
constexpr int StepsPerRun = 16;

void GamePlayStep(benchmark::State& state, const char* script)
{
    BenchGame game(script);
    TForm1& form = game.Form();
    for (auto _ : state) {
        game.Restore();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < StepsPerRun; ++i) form.GamePlay();
        const auto stop = std::chrono::steady_clock::now();
        benchmark::ClobberMemory();
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count() / StepsPerRun);
    }
    CountFrames(state, 1);
}
BENCHMARK_CAPTURE(GamePlayStep, walking, Walking)->UseManualTime();
BENCHMARK_CAPTURE(GamePlayStep, jumping, Jumping)->UseManualTime();
BENCHMARK_CAPTURE(GamePlayStep, walking_jumping_three_shots, ThreeShots)->UseManualTime();

void DrawPlayScene(benchmark::State& state)
{
    BenchGame game(ThreeShots);
    TForm1& form = game.Form();
    for (auto _ : state) {
        form.DrawPlay();
        benchmark::ClobberMemory();
    }
    CountFrames(state, 1);
}
BENCHMARK(DrawPlayScene);

// The frame's stretch of the scene over the client area, on the back surface itself.
void StretchToClient(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    BenchGame game(ThreeShots, width, height);
    platform::Surface& surface = game.Form().DXDraw1->BackSurface();
    for (auto _ : state) {
        surface.StretchDraw({0, 0, width, height}, {0, 0, platform::SceneWidth, platform::SceneHeight}, surface);
        benchmark::ClobberMemory();
    }
    CountFrames(state, 1);
}
BENCHMARK(StretchToClient)->Args({512, 448})->Args({300, 224})->Args({256, 224});

// With a controller plugged in the update also reads it.
void ControlUpdate(benchmark::State& state, const char* script)
{
    BenchGame game(script);
    TForm1& form = game.Form();
    platform::System& keys = game.Platform().Sys();
    for (auto _ : state) {
        form.KeyD->Update(form.DDIDEX1, keys);
        benchmark::ClobberMemory();
    }
    CountFrames(state, 1);
}
BENCHMARK_CAPTURE(ControlUpdate, keyboard, "1\n2 right z\n");
BENCHMARK_CAPTURE(ControlUpdate, keyboard_and_controller, "1\n2 right z pad.x=20000 pad.b1\n");

// What a player does, over and over: walk, jump, fire, charge and let go, slide, stand.
struct HeldKeys {
    int Frames;
    std::vector<int> Keys;
};
const std::vector<HeldKeys> PlayCycle = {
    {40, {platform::VK_RIGHT}},
    {20, {platform::VK_RIGHT, platform::VK_X}},
    {2, {platform::VK_Z}},
    {2, {}},
    {90, {platform::VK_LEFT, platform::VK_Z}},
    {2, {platform::VK_DOWN}},
    {2, {platform::VK_DOWN, platform::VK_X}},
    {40, {}},
};
constexpr int AllKeys[] = {platform::VK_LEFT, platform::VK_RIGHT, platform::VK_UP, platform::VK_DOWN,
                           platform::VK_Z,    platform::VK_X,     platform::VK_A,  platform::VK_S};

// One frame as the runner plays it: the game's own idle calls, with its waiting on the virtual
// clock, up to and including the presentation.
void WholeFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    BenchGame game("30\n", width, height);
    platform::headless::HeadlessPlatform& platform = game.Platform();
    platform::headless::HeadlessDisplay& display = *platform.Screen();
    std::size_t run = 0;
    int framesLeft = 0;
    for (auto _ : state) {
        if (framesLeft == 0) {
            framesLeft = PlayCycle[run].Frames;
            for (const int key : AllKeys) platform.Clock().SetKeyDown(key, false);
            for (const int key : PlayCycle[run].Keys) platform.Clock().SetKeyDown(key, true);
            run = (run + 1) % PlayCycle.size();
        }
        --framesLeft;
        const int flips = display.Flips;
        while (display.Flips == flips) platform.Headless().IdleOnce();
    }
    CountFrames(state, 1);
}
BENCHMARK(WholeFrame)->Args({256, 224})->Args({512, 448});

// The floor a whole frame is read against in the same run: one copy of a 256 x 224 frame. Both
// buffers start on a page, away from the placement (16 bytes past modulo 4 KiB) where glibc's
// copy here is fifteen times slower.
void FrameCopy(benchmark::State& state)
{
    constexpr std::size_t Bytes = std::size_t{platform::SceneWidth} * platform::SceneHeight * sizeof(platform::Pixel);
    const auto page = [] { return std::unique_ptr<void, decltype(&std::free)>(std::aligned_alloc(4096, Bytes), &std::free); };
    const auto from = page(), to = page();
    std::memset(from.get(), 0x12, Bytes);
    std::memset(to.get(), 0, Bytes);
    for (auto _ : state) {
        std::memcpy(to.get(), from.get(), Bytes);
        benchmark::ClobberMemory();
    }
    CountFrames(state, 1);
}
BENCHMARK(FrameCopy);

}  // namespace
