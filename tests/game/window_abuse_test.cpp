#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/form_fixture.h"
#include "support/cases.h"

namespace {

// The presented frame of a client area at least twice the scene's size each way is the scene
// stretched: the middle of each scene pixel's place, two or more pixels wide and high, shows it.
void ExpectStretched(const platform::Surface& shown, const platform::Surface& scene)
{
    int wrong = 0;
    for (int sy = 0; sy < 224; ++sy)
        for (int sx = 0; sx < 256; ++sx) {
            const int x = (2 * sx + 1) * shown.Width() / 512;
            const int y = (2 * sy + 1) * shown.Height() / 448;
            wrong += shown.At(x, y) != scene.At(sx, sy);
        }
    EXPECT_EQ(wrong, 0) << "of the scene's pixels in a " << shown.Width() << "x" << shown.Height() << " frame";
}

// Two games side by side, one of which has its window abused; the other shows what the scene
// should be.
class WindowAbuse : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (FormOnHeadless* f : {&abused, &steady}) {
            f->platform.Clock().SetKeyDown(platform::VK_RIGHT, true);
            ASSERT_EQ(f->IdleUntilFlip(), 1);
        }
    }

    // One more frame in each game.
    void Frame()
    {
        ASSERT_GT(abused.IdleUntilFlip(), 0);
        ASSERT_GT(steady.IdleUntilFlip(), 0);
        const platform::headless::HeadlessWindow& window = abused.platform.Window();
        const platform::Surface& shown = abused.Screen().LastFrame;
        EXPECT_EQ(shown.Width(), window.ClientWidth());
        EXPECT_EQ(shown.Height(), window.ClientHeight());
        EXPECT_EQ(abused.form->Charas[0]->X, steady.form->Charas[0]->X) << "the size never touches the game";
        if (shown.Width() >= 512 && shown.Height() >= 448) ExpectStretched(shown, steady.Screen().LastFrame);
    }

    void ExpectSceneIntact()
    {
        abused.platform.Window().FindMenuItem("N1")->OnClick();
        Frame();
        EXPECT_EQ(abused.Screen().LastFrame.Pixels(), steady.Screen().LastFrame.Pixels());
    }

    FormOnHeadless abused;
    FormOnHeadless steady;
};

struct DragCase {
    const char* Name;
    int Width, Height;
};

class DraggedClient : public WindowAbuse, public ::testing::WithParamInterface<DragCase> {};

// Sizes the border can be dragged to, down to nothing: the back surface follows, every frame is
// drawn within it, and the standard size shows the scene unharmed.
TEST_P(DraggedClient, FollowsTheSizeAndTheSceneComesBack)
{
    abused.platform.Window().DragClientSize(GetParam().Width, GetParam().Height);
    EXPECT_EQ(abused.Screen().BackSurface().Width(), GetParam().Width);
    EXPECT_EQ(abused.Screen().BackSurface().Height(), GetParam().Height);
    for (int frame = 0; frame < 3; ++frame) Frame();
    ExpectSceneIntact();
}

const DragCase DragCases[] = {
    {"OnePixel", 1, 1},        {"NoHeight", 256, 0},      {"NoWidth", 0, 224},      {"Nothing", 0, 0},
    {"JustUnder", 255, 223},   {"JustOver", 257, 225},    {"WideAndFlat", 4000, 1}, {"NarrowAndTall", 1, 3000},
    {"Huge", 4000, 3000},      {"Wider", 300, 224},
};

INSTANTIATE_TEST_SUITE_P(Faults, DraggedClient, ::testing::ValuesIn(DragCases), CaseName());

// The menu's sizes and dragged ones, several between two idle calls and in the middle of the
// wait for a frame, over two seconds of play.
TEST_F(WindowAbuse, RapidSizeChangesDuringPlay)
{
    platform::headless::HeadlessWindow& window = abused.platform.Window();
    const std::vector<std::function<void()>> changes = {
        [&] { window.FindMenuItem("N1")->OnClick(); },
        [&] { window.FindMenuItem("N2")->OnClick(); },
        [&] { window.DragClientSize(1, 1); },
        [&] { window.DragClientSize(300, 0); },
        [&] { window.DragClientSize(511, 447); },
        [&] { window.DragClientSize(0, 0); },
        [&] { window.DragClientSize(1000, 700); },
    };
    std::uint32_t random = 20261222;
    const auto next = [&] { return (random = random * 1103515245u + 12345u) >> 16; };
    for (int frame = 0; frame < 120; ++frame) {
        const int flips = abused.Screen().Flips;
        while (abused.Screen().Flips == flips) {
            for (std::uint32_t n = next() % 4; n > 0; --n) changes[next() % changes.size()]();
            abused.platform.Headless().IdleOnce();
        }
        ASSERT_GT(steady.IdleUntilFlip(), 0);
        const platform::Surface& shown = abused.Screen().LastFrame;
        EXPECT_EQ(shown.Width(), abused.Screen().BackSurface().Width());
        EXPECT_EQ(abused.form->Charas[0]->X, steady.form->Charas[0]->X);
    }
    window.FindMenuItem("N2")->OnClick();
    Frame();
    ExpectSceneIntact();
}

}  // namespace
