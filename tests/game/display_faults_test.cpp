#include <gtest/gtest.h>

#include "support/form_fixture.h"
#include "game/FramePacing.h"
#include "support/chara_print.h"

namespace {

constexpr std::int64_t Ms = platform::headless::HeadlessSystem::Frequency / 1000;

// The display cannot draw for 300 idle calls while the hero walks right. Each call runs one
// unseen step of the same game that a steady display shows frame by frame, without sleeping and
// with Done left true; once it can draw again, the first call presents that game's picture at
// once and the frames after are a frame period apart again.
TEST(DisplayLost, ForAWhileTheGameStepsUnseenAndThenPacesAgain)
{
    FormOnHeadless lost;
    FormOnHeadless steady;
    for (FormOnHeadless* f : {&lost, &steady}) {
        f->platform.Clock().SetKeyDown(platform::VK_RIGHT, true);
        ASSERT_EQ(f->IdleUntilFlip(), 1);
    }
    auto& app = lost.platform.Headless();
    lost.platform.Clock().Advance(20 * Ms);
    lost.Screen().Drawable = false;
    const int waits = app.Waits;
    const std::int64_t clock = lost.platform.Clock().Now();

    for (int call = 1; call <= 300; ++call) {
        SCOPED_TRACE(call);
        EXPECT_TRUE(app.IdleOnce());
        ASSERT_GT(steady.IdleUntilFlip(), 0);
        EXPECT_EQ(*lost.form->Charas[0], *steady.form->Charas[0]);
    }
    EXPECT_EQ(lost.Screen().Flips, 1);
    EXPECT_EQ(app.Waits - waits, 300);
    EXPECT_LT(lost.platform.Clock().Now() - clock, Ms) << "no call slept";

    lost.Screen().Drawable = true;
    EXPECT_FALSE(app.IdleOnce());
    ASSERT_EQ(lost.Screen().Flips, 2);
    ASSERT_GT(steady.IdleUntilFlip(), 0);
    EXPECT_EQ(lost.Screen().LastFrame.Pixels(), steady.Screen().LastFrame.Pixels());

    const long double presented = lost.form->LastTime;
    EXPECT_GT(lost.IdleUntilFlip(), 10) << "the next frame waits its turn";
    EXPECT_GE(lost.form->LastTime - presented, FramePeriod);
    EXPECT_LT(lost.form->LastTime - presented, FramePeriod + 0.0002L);
}

}  // namespace
