/*
 * Checks when the form runs a frame, and what creating it, using its menu and destroying it leave
 * behind. DecidePace is tested on elapsed seconds alone; the FrameLoop tests then drive the form
 * through its idle handler, directly or with IdleUntilFlip, whose result is the number of idle
 * calls that one flip took. Time comes from the headless clock, which the tests move with Advance
 * and Sleep, so waits can be checked to a fraction of a millisecond.
 */
#include <gtest/gtest.h>

#include "support/form_fixture.h"
#include "support/picture_fixtures.h"
#include "game/FramePacing.h"
#include "support/cases.h"

namespace {

// Elapsed is in seconds. It is a long double because the cases on either side of the period differ
// by only 1e-11, which a float of this size cannot hold.
struct PaceCase {
    const char* Name;
    long double Elapsed;
    TPace Expected;
};

class Pacing : public testing::TestWithParam<PaceCase> {};

TEST_P(Pacing, DecidesByTheTimeSinceTheLastFrame)
{
    EXPECT_EQ(DecidePace(GetParam().Elapsed), GetParam().Expected);
}

// The cases pin three bands: 0.01666666667 and above runs a frame, anything above 0.0156 but under
// the period yields, and 0.0156 or less sleeps. Negative time falls into the last band, so a clock
// that steps back leads to a sleep and not to a frame.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, Pacing,
    testing::Values(PaceCase{"ExactlyThePeriod", 0.01666666667L, TPace::RunFrame}, PaceCase{"ALongPause", 1.0L, TPace::RunFrame},
                    // 1/60 is less than the decimal period, so it is not yet due.
                    PaceCase{"OneSixtieth", 1.0L / 60, TPace::Yield}, PaceCase{"JustUnderThePeriod", 0.01666666666L, TPace::Yield},
                    PaceCase{"JustPastTheYieldBound", 0.0156000001L, TPace::Yield}, PaceCase{"AtTheYieldBound", 0.0156L, TPace::Sleep},
                    PaceCase{"Nothing", 0.0L, TPace::Sleep}, PaceCase{"BackwardsInTime", -5.0L, TPace::Sleep}), CaseName());

// One millisecond in clock ticks. Advance, Now and ShortestSleep count ticks, while Sleep takes
// milliseconds, so the two must not be mixed.
constexpr std::int64_t Ms = platform::headless::HeadlessSystem::Frequency / 1000;

TEST(FrameLoop, FirstIdleCallRunsAFrameAtOnce)
{
    FormOnHeadless f;
    // Starts as true, so that false afterwards shows the handler itself cleared it to ask for more
    // idle calls.
    bool done = true;
    f.form->ApplicationEvents1Idle(done);
    EXPECT_FALSE(done);
    EXPECT_EQ(f.Screen().Flips, 1);
    EXPECT_TRUE(f.form->Playing);
    EXPECT_FALSE(f.form->Ready);
    EXPECT_EQ(f.form->LastTime, f.form->NowTime);
}

TEST(FrameLoop, WaitsAFramePeriodBetweenFrames)
{
    FormOnHeadless f;
    ASSERT_EQ(f.IdleUntilFlip(), 1);
    const long double first = f.form->LastTime;
    ASSERT_GT(f.IdleUntilFlip(), 1);
    const long double period = f.form->LastTime - first;
    // Sleeps of 1 ms while more than about 1 ms remain, then yields of 0.1 ms on this clock.
    EXPECT_GE(period, FramePeriod);
    // Counting only the waits, sixteen sleeps reach 16 ms, which is past 15.6 ms, and seven yields
    // of 0.1 ms then reach 16.7 ms, the first value not under the period. The overshoot is below
    // one yield; the bound allows two.
    EXPECT_LT(period, FramePeriod + 0.0002L);
}

// The runner's clock: a sleep lasts at least a frame period, so no idle call is spent waiting.
TEST(FrameLoop, ASleepOfAFramePeriodRunsAFrameAtEveryIdleCall)
{
    FormOnHeadless f;
    // In ticks, just over a sixtieth of a second. One sleep therefore carries the clock past the
    // whole period, and the same idle call can go on to run the frame.
    f.platform.Clock().ShortestSleep = 166'667;
    ASSERT_EQ(f.IdleUntilFlip(), 1);
    for (int frame = 2; frame <= 5; ++frame) {
        const long double last = f.form->LastTime;
        EXPECT_EQ(f.IdleUntilFlip(), 1) << "frame " << frame;
        EXPECT_GE(f.form->LastTime - last, FramePeriod);
    }
    const std::int64_t before = f.platform.Clock().Now();
    f.platform.Clock().Sleep(0);
    // Sleep(0) must not be stretched to ShortestSleep, or the fine waiting near the end of a
    // period would overshoot by a whole frame.
    EXPECT_EQ(f.platform.Clock().Now() - before, Ms / 10) << "a yield is not a sleep";
    f.platform.Clock().Sleep(50);
    EXPECT_EQ(f.platform.Clock().Now() - before, Ms / 10 + 50 * Ms) << "a longer sleep lasts as asked";
}

TEST(FrameLoop, IdleCallsBetweenFramesKeepTheLoopGoing)
{
    FormOnHeadless f;
    ASSERT_EQ(f.IdleUntilFlip(), 1);
    bool done = true;
    f.form->ApplicationEvents1Idle(done);
    EXPECT_FALSE(done);
    EXPECT_EQ(f.Screen().Flips, 1);
}

TEST(FrameLoop, WithoutADrawableDisplayTheSimulationStillSteps)
{
    FormOnHeadless f;
    ASSERT_EQ(f.IdleUntilFlip(), 1);
    // 20 ms is longer than the period of about 16.67 ms, so a frame is already due when the
    // display goes away.
    f.platform.Clock().Advance(20 * Ms);
    f.Screen().Drawable = false;
    const long double last = f.form->LastTime;
    const float y = f.form->Charas[0]->Y;
    for (int i = 0; i < 3; ++i) {
        bool done = true;
        f.form->ApplicationEvents1Idle(done);
        EXPECT_TRUE(done) << "Done stays as the application set it";
    }
    EXPECT_EQ(f.Screen().Flips, 1);
    // The unchanged LastTime keeps the frame due, which is why each of the three calls steps the
    // game and why the first call with a display flips without waiting.
    EXPECT_EQ(f.form->LastTime, last);
    EXPECT_GT(f.form->Charas[0]->Y, y) << "the hero kept falling, one step per idle call";

    f.Screen().Drawable = true;
    bool done = true;
    f.form->ApplicationEvents1Idle(done);
    EXPECT_EQ(f.Screen().Flips, 2) << "the first drawable call presents at once";
}

TEST(Form, CreationSetsUpTheWindowAndTheObjects)
{
    FormOnHeadless f;
    const auto& window = f.platform.Window();
    EXPECT_EQ(window.Caption, "Form1");
    EXPECT_EQ(window.PositionX, 192);
    EXPECT_EQ(window.PositionY, 114);
    EXPECT_FALSE(window.MaximizeBox);
    EXPECT_EQ(window.Cursor, -1);
    EXPECT_EQ(window.ClientWidth(), 256);
    EXPECT_EQ(window.ClientHeight(), 224);
    EXPECT_EQ(f.Screen().BackSurface().Width(), 256);
    EXPECT_EQ(f.Screen().BackSurface().Height(), 224);
    // Ready without Playing means the scene set-up is still pending; the first frame turns both
    // flags round.
    EXPECT_TRUE(f.form->Ready);
    EXPECT_FALSE(f.form->Playing);
    EXPECT_EQ(f.form->KeyD->KeyOn, 1);
    EXPECT_EQ(f.form->KeyD->JoyNo, 1);
    EXPECT_EQ(f.form->BaseDir, std::filesystem::path(TAVRIN_BINARY_DIR).string());
    EXPECT_EQ(f.platform.Clock().OpenTimerPeriods(), 1);
    // Nothing is set up before the first frame: a new object is all zeros.
    EXPECT_EQ(f.form->Guns[0]->Kind, 0);
    EXPECT_FALSE(f.form->Charas[0]->Alive);
    EXPECT_FALSE(f.form->Blocks[0]->Active);
    EXPECT_EQ(window.FindMenuItem("N2")->Caption, "２倍");
}

TEST(Form, DestructionRestoresTheTimerResolution)
{
    FormOnHeadless f;
    // Only the form is destroyed here. The platform lives on in the fixture, so its clock can
    // still be asked for the count, which was 1 after creation.
    f.form.reset();
    EXPECT_EQ(f.platform.Clock().OpenTimerPeriods(), 0);
}

TEST(Form, MenuItemsCloseAndResize)
{
    FormOnHeadless f;
    auto& window = f.platform.Window();
    window.FindMenuItem("N2")->OnClick();
    EXPECT_EQ(window.ClientWidth(), 512);
    EXPECT_EQ(window.ClientHeight(), 448);
    EXPECT_EQ(f.Screen().BackSurface().Width(), 512);
    EXPECT_EQ(f.Screen().BackSurface().Height(), 448);
    EXPECT_EQ(f.Screen().Width, 512);
    window.FindMenuItem("N1")->OnClick();
    EXPECT_EQ(f.Screen().BackSurface().Width(), 256);
    EXPECT_EQ(f.Screen().Height, 224);
    EXPECT_FALSE(window.Closed);
    window.FindMenuItem("Exit1")->OnClick();
    EXPECT_TRUE(window.Closed);
}

}  // namespace

namespace {

// The form sets only the halt; its joystick component reports through the platform's system, so
// a log line, once asked for, lands beside the program.
TEST(Form, TheJoystickLogGoesBesideTheProgram)
{
    const picture_test::TempFolder programFolder;
    platform::headless::HeadlessPlatform platform;
    // Set before the form is built, so the program folder is already in place for whatever the
    // form's components take from the platform.
    platform.Clock().ProgramFolderPath = programFolder.Path().string();
    TForm1 form(platform);
    EXPECT_TRUE(Ddidex::HaltOnErrorOn);
    EXPECT_FALSE(Ddidex::DebugMessageOn);
    EXPECT_FALSE(Ddidex::ExceptOnErrorOn);
    form.DDIDEX1.SetDebugOption({dioDebugMessage});
    form.DDIDEX1.DebugOut("x");
    // The debug flags and the counter belong to Ddidex and not to this form, so they are put back
    // for the tests that run later in the same process.
    form.DDIDEX1.SetDebugOption({dioHaltOnError});
    Ddidex::DebugCount = 0;
    EXPECT_TRUE(std::filesystem::exists(programFolder / "ddid.debug"));
}

}  // namespace
