/*
 * Plays the real game on the headless platform for a few seconds of its clock while PlayControls
 * pauses or slows it, then compares the traces. Play() runs the loop until the time is up and
 * returns the live trace; Replayed() runs the recording that Play() left and gives a trace to set
 * against it. The last two tests run no game: they press keys in a headless window and read its
 * overlay and the pause.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/Unit1.h"
#include "platform/backends/headless/headless.h"
#include "program/bound_platform.h"
#include "program/layer_parts.h"
#include "program/live_session.h"
#include "program/play_controls.h"
#include "replay/script_file.h"
#include "support/runner_fixture.h"
#include "tools/tavrin-replay/replay_session.h"

// Pause and speed in live play: they live in the window program's loop, so a paused turn runs
// no frame and a slower speed only shows each frame longer; the recording and the trace are the
// same as without them.
namespace {

namespace fs = std::filesystem;
using platform::ProgramKey;
using platform::headless::HeadlessSystem;
using runner_test::Lines;
using runner_test::ReadAll;

class Controlled : public testing::Test {
protected:
    void SetUp() override
    {
        // Named after the running test, so tests run side by side do not delete each other's
        // files.
        dir_ = fs::path(TAVRIN_BINARY_DIR) / "play-controls-test" / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        devices_.Devices().KeepCalls = false;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Plays with right held for `seconds` of the clock, recording and tracing; during(controls,
    // seconds so far) runs after every turn of the loop. Returns the trace.
    std::string Play(const program::Settings& settings, double seconds,
                     const std::function<void(program::PlayControls&, double)>& during = {})
    {
        program::BoundPlatform bound(devices_, settings);
        program::LayerParts layer(devices_.Window());
        program::Options options;
        options.Record = (dir_ / "rec.txt").string();
        options.Trace = (dir_ / "live.jsonl").string();
        program::LiveSession session(bound, layer.Take(), options, {});
        {
            // The form and the controls live in this inner block, so both are gone before
            // session.Finish() below.
            TForm1 form(session.GamePlatform());
            session.Follow(form);
            program::PlayControls controls(devices_.Headless(), layer.Take(), settings);
            devices_.Clock().SetKeyDown(platform::VK_RIGHT, true);
            // A test may call Play twice on the same devices_, whose clock runs on, so time is
            // counted from here.
            const std::int64_t start = devices_.Clock().Now();
            const auto elapsed = [&] {
                return static_cast<double>(devices_.Clock().Now() - start) / HeadlessSystem::Frequency;
            };
            // Returning false ends Run(). The callback refers to locals of this call, so it must
            // not run after Play returns; the next Play sets its own.
            devices_.Headless().AfterIdle = [&](bool) {
                if (during) during(controls, elapsed());
                // A paused loop waits for events and its clock stands still: the test's time goes on.
                if (controls.Paused()) devices_.Clock().Advance(HeadlessSystem::Frequency / 1000);
                // Read again after the step above: at a thousandth of a second a turn, a paused
                // second takes about 1000 turns.
                return elapsed() < seconds;
            };
            devices_.Headless().Run();
        }
        session.Finish();
        // A second Play writes to the same file names, so tests compare the returned texts, not
        // the files.
        return ReadAll(dir_ / "live.jsonl");
    }

    // Needs a finished Play, whose rec.txt it runs. Each line ends in a newline as in the live
    // trace, so the two compare as whole strings.
    std::string Replayed(long frames) const
    {
        const fs::path script = dir_ / "rec.txt";
        replay::Session session(replay::ReadScriptFile(script.string()), {TAVRIN_BINARY_DIR, 256, 224});
        std::string trace;
        session.Run(frames, [&](const replay::FrameView& view) {
            trace += replay::TraceLine(view.Frame, view.Form, view.Draws) + "\n";
        });
        return trace;
    }

    fs::path dir_;
    platform::headless::HeadlessPlatform devices_;
};

// Four seconds at 60 frames a second are 240 frames; at speed 50 that is 240 * 50 / 100 = 120.
TEST_F(Controlled, HalfSpeedShowsHalfTheFramesAndTheSameOnes)
{
    program::Settings slow;
    slow.Speed = 50;
    const std::string halved = Play(slow, 4);
    const std::string full = Play(program::Settings{}, 4);
    const long slowFrames = static_cast<long>(Lines(halved).size());
    const long fullFrames = static_cast<long>(Lines(full).size());
    EXPECT_NEAR(slowFrames, 120, 3);
    EXPECT_NEAR(fullFrames, 240, 3);
    // The slow run is the shorter one, so its whole trace must be the beginning of the full one.
    EXPECT_EQ(full.substr(0, halved.size()), halved) << "each frame is the same frame";
}

TEST_F(Controlled, APausedRunRunsNoFrameAndReplaysToItsTrace)
{
    // -1 means not counted yet. It also keeps the callback from pressing P twice: P toggles, and a
    // second press would end the pause.
    long framesAtPause = -1;
    long framesWhilePaused = -1;
    std::string overlay;
    const std::string live = Play(program::Settings{}, 3, [&](program::PlayControls& controls, double seconds) {
        if (seconds >= 1 && framesAtPause < 0) {
            devices_.Window().PressKey(ProgramKey::P);
            framesAtPause = static_cast<long>(Lines(ReadAll(dir_ / "live.jsonl")).size());
            overlay = devices_.Window().Overlay();
        }
        if (seconds >= 2 && controls.Paused()) {
            framesWhilePaused = static_cast<long>(Lines(ReadAll(dir_ / "live.jsonl")).size());
            devices_.Window().PressKey(ProgramKey::ControllerStart);
        }
    });
    EXPECT_EQ(overlay, "一時停止");
    EXPECT_LE(framesWhilePaused - framesAtPause, 1) << "at most the frame written when P came";
    EXPECT_EQ(devices_.Window().Overlay(), "") << "the line goes with the pause";
    const long frames = static_cast<long>(Lines(live).size());
    // Played are seconds 0 to 1 and 2 to 3: 2 * 60 = 120 frames.
    EXPECT_NEAR(frames, 120, 4) << "a second paused of three";
    EXPECT_EQ(Replayed(frames), live);
}

TEST_F(Controlled, PausesWhileUnfocusedOnlyWhenAsked)
{
    // Stays false into the second Play, until its callback gives the focus back.
    devices_.Window().HasFocus = false;
    const long runs = static_cast<long>(Lines(Play(program::Settings{}, 1)).size());
    EXPECT_NEAR(runs, 60, 2) << "by default the game runs without the focus";
    program::Settings away;
    away.PauseWhenUnfocused = true;
    std::string overlay;
    const std::string trace = Play(away, 1, [&](program::PlayControls&, double seconds) {
        // The overlay is read before the focus returns, as the line goes with the pause; once it
        // holds text, this block is not entered again.
        if (seconds > 0.5 && overlay.empty()) {
            overlay = devices_.Window().Overlay();
            devices_.Window().HasFocus = true;
        }
        // The clock of a loop that waits stands still: the test moves it on.
        if (!devices_.Window().HasFocus) devices_.Clock().Advance(HeadlessSystem::Frequency / 1000);
    });
    EXPECT_EQ(overlay, "一時停止");
    EXPECT_NEAR(static_cast<long>(Lines(trace).size()), 30, 2) << "half the time without the focus";
}

// The line joins pause, speed and message in that order, two spaces apart, and leaves out a part
// with nothing to say, such as a speed of 100.
TEST(PlayOverlay, SaysTheSpeedAndEachMessage)
{
    platform::headless::HeadlessApplication app;
    program::LayerParts layer(app.Main());
    program::Settings slow;
    slow.Speed = 70;
    program::PlayControls controls(app, layer.Take(), slow);
    EXPECT_EQ(app.Main().Overlay(), "速度 70%");
    EXPECT_EQ(app.Main().ShownChoice.Speed, 70) << "the window's own control shows the speed played at";
    controls.Notify("settings.ini: line 3: speed is given again; the first one is used");
    EXPECT_EQ(app.Main().Overlay(), "速度 70%  settings.ini: line 3: speed is given again; the first one is used");
    controls.TogglePause();
    EXPECT_EQ(app.Main().Overlay().substr(0, std::string("一時停止  速度 70%").size()), "一時停止  速度 70%");
    program::Settings away;
    away.PauseWhenUnfocused = true;
    // Follow takes the settings whole: away names no speed, so 70 goes back to the default 100.
    // The pause from TogglePause stays on.
    controls.Follow(away);
    EXPECT_EQ(app.Main().ShownChoice.Speed, 100);
    EXPECT_TRUE(app.Main().ShownChoice.PauseWhenUnfocused);
    controls.Follow(program::Settings{});
    controls.TogglePause();
    EXPECT_EQ(app.Main().Overlay(), "settings.ini: line 3: speed is given again; the first one is used");
    EXPECT_FALSE(app.Main().PressKey(ProgramKey::Space)) << "not a key of the pause";
    EXPECT_TRUE(app.Main().PressKey(ProgramKey::Pause));
    EXPECT_TRUE(controls.Paused());
}

// Start given to fire is fire's: it no longer pauses, P still does; given back, it pauses again.
TEST(PlayControlKeys, StartPausesUnlessFireOrJumpHasIt)
{
    platform::headless::HeadlessApplication app;
    program::LayerParts layer(app.Main());
    program::Settings startFires;
    startFires.Buttons[0] = {0, 7};
    program::PlayControls controls(app, layer.Take(), startFires);
    EXPECT_FALSE(app.Main().PressKey(ProgramKey::ControllerStart));
    EXPECT_FALSE(controls.Paused());
    EXPECT_TRUE(app.Main().PressKey(ProgramKey::P));
    EXPECT_TRUE(controls.Paused());
    // The pause that P began outlasts Follow, so Start, a pause key again, switches it off.
    controls.Follow(program::Settings{});
    EXPECT_TRUE(app.Main().PressKey(ProgramKey::ControllerStart));
    EXPECT_FALSE(controls.Paused());
}

}  // namespace
