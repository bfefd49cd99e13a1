/*
 * Checks ReplayControls as plain state, with frame numbers in place of a running replay. Press
 * tells the controls a key and the frame on the screen; Next then says which turn the loop should
 * take, while Speed and Overlay answer for the frame they are given. Short key sequences and the
 * one turn that follows are in a table; longer runs, limits and texts have their own tests.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "program/replay_controls.h"
#include "support/cases.h"

// the replay controls' rules, without a game: which turn the loop takes after which keys.
namespace {

using Key = platform::ProgramKey;
using program::ReplayControls;
using Action = ReplayControls::Action;

// The overlay texts below spell this number out, as in "frame 61/100", and must change with it.
constexpr long ScriptFrames = 100;

// Repeat marks a press that comes from a held key; left out in the table, it is a fresh press.
struct Press {
    Key What;
    bool Repeat = false;
};

struct KeysCase {
    const char* Name;
    long Shown;  // the frame on the screen while the keys are pressed
    std::vector<Press> Keys;
    Action Then;
    long Target;  // for Step and Seek
    bool Paused;
};

class ReplayControlKeys : public testing::TestWithParam<KeysCase> {};

TEST_P(ReplayControlKeys, LeadToTheTurn)
{
    const KeysCase& c = GetParam();
    ReplayControls controls(ScriptFrames);
    // Each key must be taken, even one that moves nothing, such as Comma at frame 1. The frame
    // stays the same, as if all presses came before the loop's next turn.
    for (const Press& press : c.Keys) EXPECT_TRUE(controls.Press(press.What, press.Repeat, c.Shown));
    const ReplayControls::Turn turn = controls.Next(c.Shown);
    EXPECT_EQ(turn.What, c.Then);
    // For the other actions the table's 0 is a filler and is not compared.
    if (c.Then == Action::Step || c.Then == Action::Seek) {
        EXPECT_EQ(turn.Target, c.Target);
    }
    EXPECT_EQ(controls.Paused(), c.Paused);
}

// Steps add up from the frame shown: a comma and a period at 40 give 40 - 1 + 1 = 40, so the turn
// is Wait. One frame on is a Step; going back is a Seek, as it takes a rerun. Home at frame 0 is a
// Step because frame 1 is simply next.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayControlKeys,
    testing::Values(KeysCase{"NoKeyPlays", 40, {}, Action::Play, 0, false},
                    KeysCase{"SpacePauses", 40, {{Key::Space}}, Action::Wait, 0, true},
                    KeysCase{"SpaceTwiceGoesOn", 40, {{Key::Space}, {Key::Space}}, Action::Play, 0, false},
                    KeysCase{"AHeldSpaceDoesNotFlicker", 40, {{Key::Space}, {Key::Space, true}}, Action::Wait, 0, true},
                    KeysCase{"PeriodPausesAndStepsOn", 40, {{Key::Period}}, Action::Step, 41, true},
                    KeysCase{"PeriodsAddUp", 40, {{Key::Period}, {Key::Period, true}, {Key::Period}}, Action::Step, 41, true},
                    KeysCase{"CommaStepsBackByARerun", 40, {{Key::Comma}}, Action::Seek, 39, true},
                    KeysCase{"CommaThenPeriodIsThisFrame", 40, {{Key::Comma}, {Key::Period}}, Action::Wait, 0, true},
                    KeysCase{"CommaStopsAtFrameOne", 1, {{Key::Comma}}, Action::Wait, 0, true},
                    KeysCase{"PeriodStopsAtTheLastFrame", ScriptFrames, {{Key::Period}}, Action::Wait, 0, true},
                    KeysCase{"ASpaceAfterASingleStepDropsIt", 40, {{Key::Period}, {Key::Space}}, Action::Play, 0, false},
                    KeysCase{"HomeShowsFrameOneAndPlaysOn", 80, {{Key::Home}}, Action::Seek, 1, false},
                    KeysCase{"HomeWhilePausedStaysPaused", 80, {{Key::Space}, {Key::Home}}, Action::Seek, 1, true},
                    KeysCase{"HomeBeforeTheFirstFrameSteps", 0, {{Key::Home}}, Action::Step, 1, false},
                    KeysCase{"BracketsChangeNoTurn", 40, {{Key::LeftBracket}, {Key::RightBracket}}, Action::Play, 0, false}),
    CaseName());

// Steps pressed faster than frames run are all taken, one frame at a time.
TEST(ReplayControls, QuickStepsAreTakenOneFrameAtATime)
{
    ReplayControls controls(ScriptFrames);
    // Three on and one back from 40 make 42: two steps to take.
    for (int i = 0; i < 3; ++i) controls.Press(Key::Period, false, 40);
    controls.Press(Key::Comma, false, 40);
    std::vector<long> shown;
    // Each pass takes the target as shown and asks again from there: 41, 42, then Wait. back() has
    // an element, as the pass before it has just added one.
    for (long frame = 40;; frame = shown.back()) {
        const ReplayControls::Turn turn = controls.Next(frame);
        if (turn.What == Action::Wait) break;
        // ASSERT leaves the test; with EXPECT, a wrong action could keep the loop going for ever.
        ASSERT_EQ(turn.What, Action::Step);
        shown.push_back(turn.Target);
    }
    EXPECT_EQ(shown, (std::vector<long>{41, 42}));
}

TEST(ReplayControls, SpeedHalvesAndDoublesWithinAQuarterAndFourTimes)
{
    ReplayControls controls(ScriptFrames);
    EXPECT_EQ(controls.Speed(1), 0);
    for (int i = 0; i < 5; ++i) controls.Press(Key::RightBracket, false, 1);
    EXPECT_EQ(controls.Speed(1), ReplayControls::Fastest);
    // Presses beyond the limit are not saved up: five up and one down give 1, not 4.
    controls.Press(Key::LeftBracket, false, 1);
    EXPECT_EQ(controls.Speed(1), 1);
    controls.Press(Key::LeftBracket, true, 1);
    EXPECT_EQ(controls.Speed(1), 1) << "a held bracket changes the speed once";
    for (int i = 0; i < 5; ++i) controls.Press(Key::LeftBracket, false, 1);
    EXPECT_EQ(controls.Speed(1), ReplayControls::Slowest);
}

// Past the script's end the devices play: no rerun could give those frames again.
TEST(ReplayControls, PastTheScriptOnlyHomeActs)
{
    ReplayControls controls(ScriptFrames);
    // Set inside the script, to show below that the speed is hidden past the end but not lost.
    controls.Press(Key::RightBracket, false, 50);
    for (const Key key : {Key::Space, Key::Period, Key::Comma, Key::LeftBracket, Key::RightBracket})
        EXPECT_FALSE(controls.Press(key, false, ScriptFrames + 1)) << static_cast<int>(key);
    EXPECT_EQ(controls.Next(ScriptFrames + 1).What, Action::Play);
    EXPECT_EQ(controls.Speed(ScriptFrames + 1), 0) << "the player's game runs at its own speed";
    EXPECT_EQ(controls.Overlay(ScriptFrames + 1), "");
    EXPECT_TRUE(controls.Press(Key::Home, false, ScriptFrames + 1));
    EXPECT_EQ(controls.Next(ScriptFrames + 1).What, Action::Seek);
    EXPECT_EQ(controls.Speed(1), 1) << "the script's speed again";
}

// With no frames, frame 1 is already past the end, and Home has no first frame to go to.
TEST(ReplayControls, AnEmptyScriptTakesNoKey)
{
    ReplayControls controls(0);
    for (const Key key : {Key::Space, Key::Period, Key::Comma, Key::LeftBracket, Key::RightBracket, Key::Home})
        EXPECT_FALSE(controls.Press(key, false, 1)) << static_cast<int>(key);
}

// A second of frames at the start, and after a '?', the line names the keys, until a key is used.
TEST(ReplayControls, TheOverlayNamesTheKeysAtTheStartAndOnAQuestionMark)
{
    ReplayControls controls(ScriptFrames);
    EXPECT_EQ(controls.Overlay(0), ReplayControls::HelpText);
    // The last frame with the help; the text changes at the next one, 61, so HelpFrames is 60.
    EXPECT_EQ(controls.Overlay(ReplayControls::HelpFrames), ReplayControls::HelpText);
    EXPECT_EQ(controls.Overlay(ReplayControls::HelpFrames + 1), "frame 61/100  1x");
    // Asked for at 20, the help lasts through 20 + 60 = 80.
    EXPECT_TRUE(controls.Press(Key::Question, false, 20));
    EXPECT_EQ(controls.Next(20).What, Action::Play) << "'?' changes nothing of the play";
    EXPECT_EQ(controls.Overlay(20 + ReplayControls::HelpFrames), ReplayControls::HelpText);
    EXPECT_EQ(controls.Overlay(21 + ReplayControls::HelpFrames), "frame 81/100  1x");
    // Frame 10 lies within the help at the start and the one asked for here; Space ends both.
    controls.Press(Key::Question, false, 10);
    controls.Press(Key::Space, false, 10);
    EXPECT_EQ(controls.Overlay(10), "frame 10/100  1x  paused");
    EXPECT_EQ(controls.Overlay(ScriptFrames + 1), "") << "the devices play";
}

TEST(ReplayControls, TheOverlayNamesTheFrameTheSpeedAndThePause)
{
    ReplayControls controls(ScriptFrames);
    EXPECT_EQ(controls.Overlay(70), "frame 70/100  1x");
    controls.Press(Key::LeftBracket, false, 7);
    controls.Press(Key::LeftBracket, false, 7);
    // Frame 7 is within the first 60, so without these key presses the help would show. Two left
    // brackets take the speed from 0 to -2, a quarter.
    controls.Press(Key::Space, false, 7);
    EXPECT_EQ(controls.Overlay(7), "frame 7/100  1/4x  paused");
    EXPECT_EQ(controls.Overlay(ScriptFrames), "frame 100/100  1/4x  paused");
}

// Speed is an exponent of two, as ReplayControls::Speed gives it: -2 is 1/4, 0 is 1, 2 is 4.
struct SpeedCase {
    const char* Name;
    int Speed;
    const char* Text;
};

class SpeedTexts : public testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedTexts, AreFractionsBelowOne) { EXPECT_EQ(program::SpeedText(GetParam().Speed), GetParam().Text); }

INSTANTIATE_TEST_SUITE_P(Cases, SpeedTexts,
                         testing::Values(SpeedCase{"Quarter", -2, "1/4x"}, SpeedCase{"Half", -1, "1/2x"},
                                         SpeedCase{"One", 0, "1x"}, SpeedCase{"Double", 1, "2x"},
                                         SpeedCase{"Four", 2, "4x"}),
                         CaseName());

}  // namespace
