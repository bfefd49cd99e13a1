// A long headless run of a play loop: the memory in use stays flat once the first second has
// run, the hero stays on the screen, and no shot slot is lost.
//
// The test command plays 20000 frames; scripts/soak plays a million (TAVRIN_SOAK_FRAMES).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/tavrin-replay/replay_session.h"

#include "support/sanitizer.h"

#if defined(TAVRIN_ADDRESS_SANITIZER)
// The sanitizer allocator's own count; gcc ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr long DefaultFrames = 20000;
// What the heap may take on after the first second: a few vectors reaching the largest frame of
// the loop. A byte a frame would be a megabyte over the long run.
constexpr std::size_t Slack = 64 * 1024;

long SoakFrames()
{
    const char* text = std::getenv("TAVRIN_SOAK_FRAMES");
    if (text == nullptr) return DefaultFrames;
    char* end = nullptr;
    const long frames = std::strtol(text, &end, 10);
    return *end == '\0' && frames > 60 ? frames : DefaultFrames;
}

// Bytes the program holds on the heap; 0 where the library cannot tell.
std::size_t HeapInUse()
{
#if defined(TAVRIN_ADDRESS_SANITIZER)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    return 0;
#endif
}

// The play loop, played again and again until the script holds at least `frames` frames.
replay::Script LoopScript(long frames)
{
    std::ifstream file(TAVRIN_SOURCE_DIR "/tests/soak/play-loop.txt");
    const replay::Script round = replay::ParseScript(file);
    replay::Script script;
    script.UsesPad = round.UsesPad;
    for (long total = 0; total < frames; total += round.FrameCount())
        for (std::size_t i = 0; i < round.RunCount(); ++i) script.Add(round.RunAt(i));
    return script;
}

bool OnScreen(const TChara& hero)
{
    const auto across = [](int x) { return x >= 0 && x < platform::SceneWidth; };
    const auto down = [](int y) { return y >= 0 && y < platform::SceneHeight; };
    return std::isfinite(hero.X) && std::isfinite(hero.Y) && across(hero.HitLeft) && across(hero.HitRight)
        && down(hero.HitTop) && down(hero.HitBottom) && across(hero.CenterX) && down(hero.CenterY);
}

TEST(Soak, APlayLoopRunsFlat)
{
    const long frames = SoakFrames();
    replay::Session session(LoopScript(frames), {TAVRIN_BINARY_DIR, platform::SceneWidth, platform::SceneHeight});

    std::size_t firstSecond = 0;
    std::size_t peak = 0;
    long peakFrame = 0;
    long offScreen = 0;  // frames with the hero off the screen, and the first of them
    long firstOffScreen = 0;
    long miscounted = 0;  // frames whose shot count is not the number of live shots
    long firstMiscounted = 0;
    long freed = 0;  // shots that left the screen
    std::array<bool, GunPoolSize> live{};

    session.Run(frames, [&](const replay::FrameView& view) {
        const TChara& hero = *view.Form.Charas[0];
        if (!OnScreen(hero) && offScreen++ == 0) firstOffScreen = view.Frame;
        int flying = 0;
        for (std::size_t slot = 0; slot < live.size(); ++slot) {
            const TGun& gun = *view.Form.Guns[slot];
            const bool now = gun.Kind != gkFreeSlot;
            flying += now && gun.Owner == hero.CharaNo;
            freed += live[slot] && !now;
            live[slot] = now;
        }
        if (flying != hero.ShotCount && miscounted++ == 0) firstMiscounted = view.Frame;
        if (view.Frame == 60) firstSecond = HeapInUse();
        if (view.Frame > 60 && view.Frame % 500 == 0 && HeapInUse() > peak) {
            peak = HeapInUse();
            peakFrame = view.Frame;
        }
    });

    EXPECT_EQ(session.Frame(), frames);
    EXPECT_EQ(offScreen, 0) << "first at frame " << firstOffScreen;
    EXPECT_EQ(miscounted, 0) << "first at frame " << firstMiscounted;
    EXPECT_GT(freed, frames / 100) << "the loop fires and its shots leave the screen";
    std::cout << frames << " frames, " << freed << " shots freed; heap after the first second " << firstSecond
              << " bytes, at most " << peak << " (frame " << peakFrame << ")\n";
    if (firstSecond == 0) GTEST_SKIP() << "the heap in use cannot be read here";
    EXPECT_LE(peak, firstSecond + Slack) << "the heap grew after the first second (largest at frame " << peakFrame << ")";
}

}  // namespace
