/*
 * Checks the bookkeeping behind going back in live play, with frame numbers as the common measure.
 * SnapshotRing keeps spaced-out states to rebuild from, FrameMarks tells how far to cut a file
 * back for a frame, and ClockText and PlayOverlay turn the result into what the player sees. Each
 * test builds its own small objects; no game is run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/JoyUnit.h"
#include "program/frame_marks.h"
#include "program/play_overlay.h"
#include "program/snapshot_ring.h"
#include "support/cases.h"

// What live play keeps to go back: states along the run within a budget, where the files'
// frames end, and what the overlay makes of them.
namespace {

// Only the frame number is set, as the ring's choices are checked by it alone.
program::GameState At(long frame)
{
    program::GameState state;
    state.Frame = frame;
    return state;
}

TEST(SnapshotRing, ItKeepsOneStateAnIntervalAndFindsTheNearestBefore)
{
    program::SnapshotRing ring;
    constexpr long interval = program::SnapshotRing::Interval;
    // Every frame is offered and the ring picks: up to 5 intervals and 7 frames it keeps those at
    // 0, 1, 2, 3, 4 and 5 intervals, six in all.
    for (long frame = 0; frame <= 5 * interval + 7; ++frame) ring.Offer(At(frame));
    EXPECT_EQ(ring.Count(), 6u);
    EXPECT_EQ(ring.Nearest(0)->Frame, 0);
    EXPECT_EQ(ring.Nearest(interval - 1)->Frame, 0);
    EXPECT_EQ(ring.Nearest(interval)->Frame, interval);
    EXPECT_EQ(ring.Nearest(100 * interval)->Frame, 5 * interval);
    // The oldest state is frame 0, so the first frame that can be rebuilt from a state before it
    // is 1.
    EXPECT_EQ(ring.Earliest(), 1);

    // One frame short of the second interval, so the states at 0 and at one interval stay and the
    // later ones go.
    ring.DropAfter(2 * interval - 1);
    EXPECT_EQ(ring.Nearest(100 * interval)->Frame, interval);
    ring.Offer(At(3 * interval));
    EXPECT_EQ(ring.Count(), 3u) << "a later timeline's state goes on from there";
}

// A run longer than the budget: the oldest states go, and the first frame still rebuilt is the
// one after the oldest kept.
TEST(SnapshotRing, PastItsCapacityTheOldestGo)
{
    program::SnapshotRing ring(3);
    constexpr long interval = program::SnapshotRing::Interval;
    // Eleven states are offered to a ring of three, which leaves those at 8, 9 and 10 intervals. A
    // frame before the eighth then has nothing to start from, and Nearest gives null.
    for (long frame = 0; frame <= 10 * interval; frame += interval) ring.Offer(At(frame));
    EXPECT_EQ(ring.Count(), 3u);
    EXPECT_EQ(ring.Earliest(), 8 * interval + 1);
    EXPECT_EQ(ring.Nearest(8 * interval - 1), nullptr);
    EXPECT_EQ(program::SnapshotRing().Earliest(), 0) << "nothing kept";
    // An hour at 60 frames a second is 216000 frames.
    EXPECT_GE(program::SnapshotRing::Capacity * interval, 60L * 60 * 60) << "an hour fits";
}

TEST(FrameMarks, ACutGoesBackToTheLastMarkAtOrBeforeTheFrame)
{
    program::FrameMarks marks;
    marks.Add(0, 40);
    marks.Add(10, 50);
    marks.Add(25, 70);
    // A second mark on the same frame: the later one counts, so a cut to frame 29 gives size 75
    // and not 70.
    marks.Add(25, 75);
    marks.Add(30, 90);
    EXPECT_EQ(marks.CutTo(29).Size, 75u);
    EXPECT_EQ(marks.CutTo(29).Frame, 25);
    EXPECT_EQ(marks.CutTo(9).Size, 40u);
    // Adding a mark at frame 12 after one at 30 means play has gone back, so the marks at 25 and
    // 30 no longer hold. A cut to 100 then finds 12.
    marks.Add(12, 60);
    EXPECT_EQ(marks.CutTo(100).Frame, 12);
    EXPECT_EQ(program::FrameMarks().CutTo(5).Size, 0u) << "no mark: the file's start";
}

struct ClockCase {
    const char* Name;
    long Frames;
    const char* Text;
};

class Clock : public testing::TestWithParam<ClockCase> {};

// Hundredths are cut off, not rounded: 59 frames are 98.33 hundredths and show as 98. Minutes
// never turn into hours: 216061 frames are 3601 seconds and one frame, "60:01.01", and past 99 the
// minutes take a third digit.
TEST_P(Clock, FramesAreMinutesSecondsAndHundredths)
{
    EXPECT_EQ(program::ClockText(GetParam().Frames), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Frames, Clock,
                         testing::Values(ClockCase{"Start", 0, "00:00.00"}, ClockCase{"OneFrame", 1, "00:00.01"},
                                         ClockCase{"HalfASecond", 30, "00:00.50"},
                                         ClockCase{"LastOfASecond", 59, "00:00.98"},
                                         ClockCase{"AMinute", 3600, "01:00.00"},
                                         ClockCase{"AnHourAndABit", 216'000 + 61, "60:01.01"},
                                         ClockCase{"PastNinetyNineMinutes", 100 * 3600, "100:00.00"}),
                         CaseName());

TEST(PlayOverlay, TheInputsLightAndANoteComesUnderTheClock)
{
    // Cleared first, so inputs not set below show as dots: -1 across lights "<", 1 down lights "v"
    // and Btn0 lights "Z".
    TJoyKeyD pad{};
    pad.AxisX = -1;
    pad.AxisY = 1;
    pad.Btn0 = 1;
    program::PlayView view;
    view.Inputs = true;
    // The view holds only a pointer, so the pad has to live as long as the view is used.
    view.Pad = &pad;
    // 125 frames are 2 seconds and 5 frames, and 5 of 60 is 8.33 hundredths, hence "00:02.08".
    view.Frame = 125;
    view.Rewinds = 3;
    view.Slot = 4;
    view.Note = "slot 4 is empty";
    EXPECT_EQ(program::PlayOverlay(view), "< . . v Z .\nframe 125  00:02.08  rewinds 3  slot 4\nslot 4 is empty");
    view.Inputs = false;
    EXPECT_EQ(program::PlayOverlay(view), "slot 4 is empty") << "a note shows with the display off";
    view.Note.clear();
    EXPECT_EQ(program::PlayOverlay(view), "");
}

}  // namespace
