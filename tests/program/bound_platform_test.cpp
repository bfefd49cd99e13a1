/*
 * Checks that the player's bindings are resolved between the devices and the game, so that neither
 * the game nor a recording sees which physical key or button was used. The first suite checks the
 * table that assigns device buttons to places. The second plays the real form on headless devices
 * through BoundPlatform, recording its input and tracing its frames, then replays the recording
 * with no settings given. The two traces must be equal as text, which they can be only if the
 * recording holds the game's own inputs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <numeric>
#include <string>

#include "game/Unit1.h"
#include "platform/backends/headless/headless.h"
#include "program/bound_platform.h"
#include "program/live_session.h"
#include "replay/script_file.h"
#include "support/cases.h"
#include "support/runner_fixture.h"
#include "tools/tavrin-replay/replay_session.h"

// The player's keys and buttons apply below the recording: a run with jump on C and fire on the
// controller's button 2 records X and button 0, so it replays the same anywhere.
namespace {

namespace fs = std::filesystem;
using runner_test::Lines;
using runner_test::ReadAll;

struct OrderCase {
    const char* Name;
    // Indexed by the game's button, each entry listing the device buttons bound to it; an entry
    // may hold several or none.
    std::array<program::Bindings, program::GameButtonCount> Buttons;
    std::array<program::Bindings, 4> First;  // where the game's buttons 0 to 3 come from
};

class ButtonOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(ButtonOrder, PutsTheBoundButtonsFirstAndKeepsEveryButton)
{
    const OrderCase& c = GetParam();
    const auto sources = program::ButtonSources(c.Buttons);
    EXPECT_EQ((std::array<program::Bindings, 4>{sources[0], sources[1], sources[2], sources[3]}), c.First);
    // Puts the buttons of all places in one sorted list and compares it with 0, 1, 2 and so on. A
    // lost button leaves a gap and a doubled one an extra entry, so either fails.
    std::vector<int> every;
    for (const program::Bindings& place : sources) every.insert(every.end(), place.begin(), place.end());
    std::ranges::sort(every);
    std::vector<int> once(program::ControllerButtons);
    std::iota(once.begin(), once.end(), 0);
    EXPECT_EQ(every, once) << "each device button reaches one place";
}

using B = program::Bindings;

// Places 2 and 3 keep their own button while it is free and otherwise take one that was displaced.
// With fire on 2 and jump on 1, place 2 takes the freed 0. With 0 and 2 both on fire and none on
// jump, place 1 stays empty and place 2 takes 1. With 31 and 9 bound, 2 and 3 stay put and the
// freed 0 and 1 go beyond the first four.
INSTANTIATE_TEST_SUITE_P(Bindings, ButtonOrder,
                         testing::Values(OrderCase{"defaults", {B{0}, B{1}}, {B{0}, B{1}, B{2}, B{3}}},
                                         OrderCase{"swapped", {B{1}, B{0}}, {B{1}, B{0}, B{2}, B{3}}},
                                         OrderCase{"fire on 2", {B{2}, B{1}}, {B{2}, B{1}, B{0}, B{3}}},
                                         OrderCase{"both moved", {B{2}, B{3}}, {B{2}, B{3}, B{0}, B{1}}},
                                         OrderCase{"far buttons", {B{31}, B{9}}, {B{31}, B{9}, B{2}, B{3}}},
                                         OrderCase{"two on fire, none on jump", {B{0, 2}, B{}}, {B{0, 2}, B{}, B{1}, B{3}}}),
                         CaseName());

class BoundRun : public testing::Test {
protected:
    void SetUp() override
    {
        // A directory named after the test keeps tests from sharing files, and clearing it first
        // removes what an interrupted run left. Two runs within one test do share it, so the
        // second replaces the files of the first.
        dir_ = fs::path(TAVRIN_BINARY_DIR) / "bound-test" / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        devices_.Devices().KeepCalls = false;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Records and traces frames of the game on the bound devices; before each frame hold(n) sets
    // them.
    std::string Run(const program::Settings& settings, long frames, const std::function<void(long)>& hold)
    {
        program::BoundPlatform bound(devices_, settings);
        program::Options options;
        options.Record = (dir_ / "rec.txt").string();
        options.Trace = (dir_ / "live.jsonl").string();
        program::LiveSession session(bound, devices_.Window(), options, {});
        {
            // The form lives in an inner scope so that it is destroyed before the session is
            // finished. The trace is read only after Finish.
            TForm1 form(session.GamePlatform());
            session.Follow(form);
            long presented = 0;
            // The first frame has no flip before it, so its input is set by hand. After that, the
            // flip that ends frame n sets the devices for frame n + 1, and the flip of the last
            // frame also closes the window, which ends the run.
            hold(1);
            devices_.Screen()->OnFlip = [&] {
                if (++presented >= frames) devices_.Window().Close();
                hold(presented + 1);
            };
            devices_.Headless().Run();
        }
        session.Finish();
        return ReadAll(dir_ / "live.jsonl");
    }

    std::string Replayed(long frames) const
    {
        // Takes only the recording and a 256 x 224 size, with no bindings. Each frame becomes one
        // line ending in a newline, so the result can be compared directly with the live trace
        // file.
        replay::Session session(replay::ReadScriptFile((dir_ / "rec.txt").string()), {TAVRIN_BINARY_DIR, 256, 224});
        std::string trace;
        session.Run(frames, [&](const replay::FrameView& view) {
            trace += replay::TraceLine(view.Frame, view.Form, view.Draws) + "\n";
        });
        return trace;
    }

    fs::path dir_;
    platform::headless::HeadlessPlatform devices_;
};

constexpr long Frames = 60;
// Down for frames 31 to 44, leaving frames before and after in which the key is up, so both the
// press and the release are recorded.
bool Held(long frame) { return frame > 30 && frame < 45; }

TEST_F(BoundRun, JumpOnCJumpsWithCAndNotWithX)
{
    program::Settings settings;
    // Replaces jump's whole key list, so X is no longer bound to it and the second run can show
    // that X does nothing.
    settings.Keys[5] = {'C'};
    const std::string withC = Run(settings, Frames, [&](long frame) { devices_.Clock().SetKeyDown('C', Held(frame)); });
    EXPECT_NE(withC.find("\"Btn1\":1"), std::string::npos) << "C jumps";
    EXPECT_NE(ReadAll(dir_ / "rec.txt").find(" x\n"), std::string::npos) << "recorded as the game's X";
    // Must come before the second run, which overwrites rec.txt.
    EXPECT_EQ(Replayed(Frames), withC);

    const std::string withX = Run(settings, Frames, [&](long frame) { devices_.Clock().SetKeyDown('X', Held(frame)); });
    EXPECT_EQ(withX.find("\"Btn1\":1"), std::string::npos) << "X no longer jumps";
    EXPECT_EQ(ReadAll(dir_ / "rec.txt").find(" x"), std::string::npos);
}

TEST_F(BoundRun, FireOnButtonTwoIsRecordedAsButtonZero)
{
    devices_.Devices().AddController("Pad", false);
    program::Settings settings;
    // Fire comes from device button 2 and jump stays on 1.
    settings.Buttons = {program::Bindings{2}, program::Bindings{1}};
    const std::string live = Run(settings, Frames, [&](long frame) {
        // Buttons is a bit mask, so button 2 is the value 4.
        devices_.Devices().Controller(0).Buttons = Held(frame) ? 1u << 2 : 0u;
    });
    EXPECT_NE(live.find("\"Btn0\":1"), std::string::npos) << "button 2 fires";
    const std::string recording = ReadAll(dir_ / "rec.txt");
    EXPECT_NE(recording.find(" pad.b0\n"), std::string::npos) << recording;
    EXPECT_EQ(recording.find("pad.b2"), std::string::npos) << recording;
    EXPECT_EQ(Replayed(Frames), live);
}

}  // namespace
