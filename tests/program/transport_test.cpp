/*
 * Checks program::Transport by itself: keys go in through Press with the frame on the screen, and
 * Next, given that frame, answers with the turn to take. A turn plays, waits, steps forward to a
 * target frame or seeks back to one. The object keeps the pause, the steps still owed, the speed
 * and the help line between calls, so the order of presses matters. The tables run one case per
 * row; the single tests follow one object through a longer sequence.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "program/transport.h"
#include "support/cases.h"

// The transport keys' rules, without a game: which turn the loop takes after which keys.
namespace {

using Key = platform::ProgramKey;
using program::Transport;
using Action = Transport::Action;

// The overlay texts below spell this out as /100, and the help tests need frames past the help's
// end, up to 81, to lie within the script.
constexpr long ScriptFrames = 100;

struct Press {
    Key What;
    // True for the further presses a held key sends; Space and the brackets ignore those, a held
    // Period goes on stepping.
    bool Repeat = false;
};

struct KeysCase {
    const char* Name;
    long Shown;  // the frame on the screen while the keys are pressed
    std::vector<Press> Keys;
    Action Then;
    // Compared for those two actions alone, so the other rows just give 0.
    long Target;  // for Step and Seek
    bool Paused;
};

class TransportKeys : public testing::TestWithParam<KeysCase> {};

TEST_P(TransportKeys, LeadToTheTurn)
{
    const KeysCase& c = GetParam();
    Transport transport(ScriptFrames);
    // A press counts as taken even when it changes nothing, as a held Space or a Comma at frame 1.
    for (const Press& press : c.Keys) EXPECT_TRUE(transport.Press(press.What, press.Repeat, c.Shown));
    const Transport::Turn turn = transport.Next(c.Shown);
    EXPECT_EQ(turn.What, c.Then);
    if (c.Then == Action::Step || c.Then == Action::Seek) {
        EXPECT_EQ(turn.Target, c.Target);
    }
    EXPECT_EQ(transport.Paused(), c.Paused);
}

// A target after the shown frame is a Step, one before it a Seek, since going back needs a rerun;
// hence Home is a Step at frame 0 and a Seek at frame 80. Owed steps are summed: Comma then Period
// gives 40 - 1 + 1 = 40, nothing to do, so the paused loop waits. Three Periods still give 41 in
// the first turn, and the rest are left for later turns.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransportKeys,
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
TEST(Transport, QuickStepsAreTakenOneFrameAtATime)
{
    Transport transport(ScriptFrames);
    for (int i = 0; i < 3; ++i) transport.Press(Key::Period, false, 40);
    transport.Press(Key::Comma, false, 40);
    std::vector<long> shown;
    // Each target becomes the frame shown for the next turn, as in a running loop. Three Periods
    // less one Comma owe two steps from 40: 41, 42, then Wait ends the loop.
    for (long frame = 40;; frame = shown.back()) {
        const Transport::Turn turn = transport.Next(frame);
        if (turn.What == Action::Wait) break;
        ASSERT_EQ(turn.What, Action::Step);
        shown.push_back(turn.Target);
    }
    EXPECT_EQ(shown, (std::vector<long>{41, 42}));
}

TEST(Transport, SpeedHalvesAndDoublesWithinAQuarterAndFourTimes)
{
    Transport transport(ScriptFrames);
    EXPECT_EQ(transport.Speed(1), 0);
    // The speed is a power of two, 0 being 1x. Five presses from 0 stop at Fastest, and the
    // presses beyond it are not stored: one LeftBracket then leads straight to 1.
    for (int i = 0; i < 5; ++i) transport.Press(Key::RightBracket, false, 1);
    EXPECT_EQ(transport.Speed(1), Transport::Fastest);
    transport.Press(Key::LeftBracket, false, 1);
    EXPECT_EQ(transport.Speed(1), 1);
    transport.Press(Key::LeftBracket, true, 1);
    EXPECT_EQ(transport.Speed(1), 1) << "a held bracket changes the speed once";
    // From 1, five presses would reach -4; the speed is held at Slowest.
    for (int i = 0; i < 5; ++i) transport.Press(Key::LeftBracket, false, 1);
    EXPECT_EQ(transport.Speed(1), Transport::Slowest);
}

// Past the script's end the devices play: no rerun could give those frames again.
TEST(Transport, PastTheScriptOnlyHomeActs)
{
    Transport transport(ScriptFrames);
    // Sets 2x within the script, to show at the end that this speed is kept while frames past the
    // script report 0.
    transport.Press(Key::RightBracket, false, 50);
    for (const Key key : {Key::Space, Key::Period, Key::Comma, Key::LeftBracket, Key::RightBracket})
        EXPECT_FALSE(transport.Press(key, false, ScriptFrames + 1)) << static_cast<int>(key);
    EXPECT_EQ(transport.Next(ScriptFrames + 1).What, Action::Play);
    EXPECT_EQ(transport.Speed(ScriptFrames + 1), 0) << "the player's game runs at its own speed";
    EXPECT_EQ(transport.Overlay(ScriptFrames + 1), "");
    EXPECT_TRUE(transport.Press(Key::Home, false, ScriptFrames + 1));
    EXPECT_EQ(transport.Next(ScriptFrames + 1).What, Action::Seek);
    EXPECT_EQ(transport.Speed(1), 1) << "the script's speed again";
}

TEST(Transport, AnEmptyScriptTakesNoKey)
{
    // With no frames, frame 1 is already past the end, and even Home is refused, as there is no
    // first frame to go back to.
    Transport transport(0);
    for (const Key key : {Key::Space, Key::Period, Key::Comma, Key::LeftBracket, Key::RightBracket, Key::Home})
        EXPECT_FALSE(transport.Press(key, false, 1)) << static_cast<int>(key);
}

// A second of frames at the start, and after a '?', the line names the keys, until a key is used.
TEST(Transport, TheOverlayNamesTheKeysAtTheStartAndOnAQuestionMark)
{
    Transport transport(ScriptFrames);
    EXPECT_EQ(transport.Overlay(0), Transport::HelpText);
    EXPECT_EQ(transport.Overlay(Transport::HelpFrames), Transport::HelpText);
    // The help lasts 60 frames, so 61 is the first with the plain line; asked for at frame 20, it
    // lasts through 80.
    EXPECT_EQ(transport.Overlay(Transport::HelpFrames + 1), "frame 61/100  1x");
    EXPECT_TRUE(transport.Press(Key::Question, false, 20));
    EXPECT_EQ(transport.Next(20).What, Action::Play) << "'?' changes nothing of the play";
    EXPECT_EQ(transport.Overlay(20 + Transport::HelpFrames), Transport::HelpText);
    EXPECT_EQ(transport.Overlay(21 + Transport::HelpFrames), "frame 81/100  1x");
    transport.Press(Key::Question, false, 10);
    transport.Press(Key::Space, false, 10);
    // Frame 10 lies within both the opening help and the one just asked for; using Space ends both
    // at once.
    EXPECT_EQ(transport.Overlay(10), "frame 10/100  1x  paused");
    EXPECT_EQ(transport.Overlay(ScriptFrames + 1), "") << "the devices play";
}

TEST(Transport, TheOverlayNamesTheFrameTheSpeedAndThePause)
{
    Transport transport(ScriptFrames);
    EXPECT_EQ(transport.Overlay(70), "frame 70/100  1x");
    transport.Press(Key::LeftBracket, false, 7);
    transport.Press(Key::LeftBracket, false, 7);
    transport.Press(Key::Space, false, 7);
    // Two presses from 0 give -2, a quarter. Frame 7 would still show the help had no key been
    // used.
    EXPECT_EQ(transport.Overlay(7), "frame 7/100  1/4x  paused");
    EXPECT_EQ(transport.Overlay(ScriptFrames), "frame 100/100  1/4x  paused");
}

struct SpeedCase {
    const char* Name;
    // The power of two: -2 is 1/4x, 0 is 1x and 2 is 4x.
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
