#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game/Unit1.h"
#include "platform/backends/headless/headless.h"
#include "platform/system.h"
#include "program/bound_platform.h"
#include "program/controller_buttons.h"
#include "program/live_session.h"
#include "replay/script_file.h"
#include "support/held_devices.h"
#include "support/runner_fixture.h"
#include "tools/tavrin-replay/replay_session.h"

// Live play going back: Backspace held, the save slots, and the files keeping the timeline the
// player went on with. The headless platform stands for the desktop; each turn of the test is
// one frame on the screen, played or rewound.
namespace {

namespace fs = std::filesystem;
using runner_test::Lines;
using runner_test::ReadAll;
using Input = std::function<replay::FrameInput(long)>;

// Walks right, jumps and fires, so that the hero and the shots move all the time.
replay::FrameInput First(long frame)
{
    replay::FrameInput input;
    input.Right = frame > 20 && frame < 200;
    input.X = frame % 50 > 30;
    input.Z = frame % 20 < 3;
    return input;
}

// Another way on: left and charging.
replay::FrameInput Second(long frame)
{
    replay::FrameInput input;
    input.Left = true;
    input.Z = frame % 90 < 70;
    return input;
}

// The runner's trace of the frames 1..n of input.
std::string RunnerTrace(const replay::Script& script)
{
    replay::Session session(script, {TAVRIN_BINARY_DIR, 256, 224});
    std::string trace;
    session.Run(script.FrameCount(), [&](const replay::FrameView& view) {
        trace += replay::TraceLine(view.Frame, view.Form, view.Draws) + "\n";
    });
    return trace;
}

// Pieces of inputs one after the other: each frames from..to of its own input.
struct Piece {
    Input Held;
    long From;
    long To;
};
replay::Script Joined(const std::vector<Piece>& pieces)
{
    replay::Script script;
    for (const Piece& piece : pieces)
        for (long frame = piece.From; frame <= piece.To; ++frame) script.Add({1, piece.Held(frame)});
    return script;
}

long FrameOf(const std::string& traceLine) { return std::stol(traceLine.substr(traceLine.find(':') + 1)); }

class Rewind : public testing::Test {
protected:
    void SetUp() override
    {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(TAVRIN_BINARY_DIR) / "rewind-test" / test->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        devices_.Devices().KeepCalls = false;
        devices_.Clock().CurrentFolderPath = TAVRIN_BINARY_DIR;
    }
    void TearDown() override
    {
        form_.reset();
        session_.reset();
        fs::remove_all(dir_);
    }

    // On the devices, or on the player's keys and buttons over them as the program plays.
    void Start(const std::string& record = "rec.txt", const std::string& trace = "live.jsonl",
               platform::Platform* platform = nullptr)
    {
        program::Options options;
        options.Record = record.empty() ? "" : (dir_ / record).string();
        options.Trace = trace.empty() ? "" : trace.front() == '/' ? trace : (dir_ / trace).string();
        session_.emplace(platform != nullptr ? *platform : devices_, devices_.Window(), options, std::nullopt);
        form_.emplace(session_->GamePlatform());
        session_->Follow(*form_);
    }
    void Finish()
    {
        form_.reset();
        session_->Finish();
    }
    // One frame to the screen, with what the devices hold for it.
    void Turn(const replay::FrameInput& input, bool back = false)
    {
        HoldOnDevices(devices_, input);
        devices_.Clock().SetKeyDown(platform::VK_BACK, back);
        const int flips = devices_.Screen()->Flips;
        for (int turn = 0; turn < 100'000 && devices_.Screen()->Flips == flips; ++turn) devices_.Headless().IdleOnce();
        // Nothing after a frame that never comes can tell more.
        if (devices_.Screen()->Flips == flips)
            throw std::runtime_error("no frame came: " + testing::PrintToString(devices_.Headless().Errors));
    }
    // Played frames from..to, frame n holding input(n).
    void Play(const Input& input, long from, long to)
    {
        for (long frame = from; frame <= to; ++frame) Turn(input(frame));
        ASSERT_EQ(Shown(), to);
    }
    // Backspace held for that many frames on the screen.
    void Back(int frames)
    {
        for (int frame = 0; frame < frames; ++frame) Turn({}, true);
    }
    void Press(platform::ProgramKey key)
    {
        EXPECT_TRUE(devices_.Window().PressKey(key)) << static_cast<int>(key);
    }
    long Shown() const { return session_->Frame(); }
    std::vector<platform::Pixel> Picture() { return devices_.Screen()->LastFrame.Pixels(); }
    std::string File(const std::string& name) { return ReadAll(dir_ / name); }

    fs::path dir_;
    platform::headless::HeadlessPlatform devices_;
    // The player's keys over the devices, for a test that plays on them: it outlives the session.
    std::optional<program::BoundPlatform> bound_;
    std::optional<program::LiveSession> session_;
    std::optional<TForm1> form_;
};

// Played 300 frames, held back 120 and played on 60: both files are the timeline kept, frames
// 1..180 and then the 60 new ones, and the recording replays to the live trace.
TEST_F(Rewind, TheFilesKeepTheTimelinePlayedOn)
{
    Start();
    Play(First, 1, 299);
    const std::vector<platform::Pixel> frame299 = Picture();
    Play(First, 300, 300);
    Back(1);
    EXPECT_EQ(Shown(), 299);
    EXPECT_EQ(Picture(), frame299) << "rebuilt, the same picture";
    Back(119);
    EXPECT_EQ(Shown(), 180);
    Play(Second, 181, 240);
    Finish();

    const std::string trace = File("live.jsonl");
    const std::vector<std::string> lines = Lines(trace);
    ASSERT_EQ(lines.size(), 240u);
    for (long frame = 1; frame <= 240; ++frame) EXPECT_EQ(FrameOf(lines[static_cast<std::size_t>(frame - 1)]), frame);
    const replay::Script kept = Joined({{First, 1, 180}, {Second, 181, 240}});
    EXPECT_EQ(RunnerTrace(kept), trace) << "the frames seen last, the hidden ones in no file";
    const replay::Script recorded = replay::ReadScriptFile((dir_ / "rec.txt").string());
    EXPECT_EQ(recorded.FrameCount(), 240);
    EXPECT_EQ(replay::SameFrames(recorded, kept), 240);
    EXPECT_EQ(RunnerTrace(recorded), trace);
}

// What a kill would leave at any moment of a rewind: the files as they are on the disk after
// each frame shown going back. The recording replays to a prefix of the frames kept then, and
// the trace holds no frame after the one shown.
TEST_F(Rewind, AtEveryStepBackTheFilesHoldOnlyKeptFrames)
{
    Start();
    // The files are written out at least once a second: a second's pause before the last frame
    // puts the whole run on the disk.
    Play(First, 1, 399);
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    Play(First, 400, 400);
    const replay::Script played = Joined({{First, 1, 400}});
    ASSERT_EQ(replay::ReadScriptFile((dir_ / "rec.txt").string()).FrameCount(), 400);
    ASSERT_EQ(Lines(File("live.jsonl")).size(), 400u);
    const std::vector<std::string> runner = Lines(RunnerTrace(played));
    for (int step = 0; step < 330; ++step) {
        Back(1);
        const long shown = Shown();
        const replay::Script recorded = replay::ReadScriptFile((dir_ / "rec.txt").string());
        ASSERT_LE(recorded.FrameCount(), shown) << "step " << step;
        ASSERT_EQ(replay::SameFrames(recorded, played), recorded.FrameCount()) << "step " << step;
        const std::vector<std::string> trace = Lines(File("live.jsonl"));
        ASSERT_LE(trace.size(), static_cast<std::size_t>(shown)) << "step " << step;
        ASSERT_EQ(std::vector<std::string>(runner.begin(), runner.begin() + static_cast<long>(trace.size())), trace)
            << "step " << step;
    }
    EXPECT_EQ(Shown(), 70);
    Finish();
    EXPECT_EQ(Lines(File("live.jsonl")), std::vector<std::string>(runner.begin(), runner.begin() + 70));
}

// Saved at frame 100 and loaded at 200: frame 100's picture and state again, and the files go
// on from frame 101.
TEST_F(Rewind, ASavedFrameComesBackAndTheFilesGoOnFromIt)
{
    Start();
    Play(First, 1, 100);
    const std::vector<platform::Pixel> frame100 = Picture();
    const TChara hero100 = *form_->Charas[0];
    Press(platform::ProgramKey::F5);
    Play(First, 101, 200);
    Press(platform::ProgramKey::F9);
    Turn({});
    EXPECT_EQ(Shown(), 100);
    EXPECT_EQ(Picture(), frame100);
    EXPECT_EQ(*form_->Charas[0], hero100);
    EXPECT_NE(devices_.Window().Overlay().find("loaded frame 100 from slot 1"), std::string::npos)
        << devices_.Window().Overlay();
    Play(Second, 101, 150);
    Finish();

    const std::string trace = File("live.jsonl");
    EXPECT_EQ(RunnerTrace(Joined({{First, 1, 100}, {Second, 101, 150}})), trace);
    EXPECT_EQ(RunnerTrace(replay::ReadScriptFile((dir_ / "rec.txt").string())), trace);
}

// A slot saved on a timeline rewound past since is a whole state: loading it puts that
// timeline's frames back in the files, those after the parting run again.
TEST_F(Rewind, ASlotFromATimelineRewoundPastStillLoads)
{
    Start();
    Play(First, 1, 100);
    const std::vector<platform::Pixel> frame100 = Picture();
    Press(platform::ProgramKey::F7);  // slot 3
    Press(platform::ProgramKey::F5);
    Back(50);
    Play(Second, 51, 130);
    Press(platform::ProgramKey::F9);
    Turn({});
    EXPECT_EQ(Shown(), 100);
    EXPECT_EQ(Picture(), frame100);
    Play(Second, 101, 120);
    Finish();

    const std::string trace = File("live.jsonl");
    EXPECT_EQ(RunnerTrace(Joined({{First, 1, 100}, {Second, 101, 120}})), trace);
    EXPECT_EQ(RunnerTrace(replay::ReadScriptFile((dir_ / "rec.txt").string())), trace);
}

TEST_F(Rewind, WithoutFilesItGoesBackAndLoadsAlike)
{
    Start("", "");
    Play(First, 1, 130);
    Press(platform::ProgramKey::F5);
    Back(30);
    EXPECT_EQ(Shown(), 100);
    Play(Second, 101, 110);
    Press(platform::ProgramKey::F9);
    Turn({});
    EXPECT_EQ(Shown(), 130);
    Finish();
}

// The controller's Back button goes back as Backspace does, and is no frame's input.
TEST_F(Rewind, TheControllersBackButtonGoesBackToo)
{
    devices_.Devices().AddController("Stick", true);
    Start();
    Play(First, 1, 100);
    replay::FrameInput back;
    back.PadButtons = 1u << 6;
    for (int frame = 0; frame < 20; ++frame) Turn(back);
    EXPECT_EQ(Shown(), 80);
    Play(Second, 81, 90);
    Finish();
    const std::string trace = File("live.jsonl");
    const replay::Script recorded = replay::ReadScriptFile((dir_ / "rec.txt").string());
    EXPECT_EQ(recorded.FrameCount(), 90);
    EXPECT_EQ(RunnerTrace(recorded), trace);
    for (long frame = 1; frame <= 90; ++frame) EXPECT_EQ(recorded.InputAt(frame).PadButtons, 0u) << frame;
}

// Back given to fire is fire's: the player's binding wins over the rewind. The button that took
// Back's place among the game's (A) does not rewind either; Backspace still does.
TEST_F(Rewind, BackGivenToFireFiresAndNoControllerButtonRewinds)
{
    devices_.Devices().AddController("Stick", true);
    program::Settings settings;
    settings.Buttons[0] = {6};
    bound_.emplace(devices_, settings);
    Start("rec.txt", "live.jsonl", &*bound_);
    session_->RewindOnBack(program::ProgramHas(settings, program::BackButton));
    Play(First, 1, 100);
    replay::FrameInput back;
    back.PadButtons = 1u << 6;
    replay::FrameInput a;
    a.PadButtons = 1u << 0;
    for (int frame = 0; frame < 10; ++frame) Turn(back);
    for (int frame = 0; frame < 10; ++frame) Turn(a);
    EXPECT_EQ(Shown(), 120) << "a controller button went back";
    Back(5);
    EXPECT_EQ(Shown(), 115);
    Finish();
    const std::vector<std::string> trace = Lines(File("live.jsonl"));
    ASSERT_EQ(trace.size(), 115u);
    EXPECT_NE(trace[105].find("\"Btn0\":1"), std::string::npos) << "Back does not fire: " << trace[105];
}

// The start of the run, an empty slot, and a file that cannot be rewritten.
TEST_F(Rewind, NothingToGoBackToChangesNothing)
{
    Start();
    const auto held = [&] {
        devices_.Clock().SetKeyDown(platform::VK_BACK, true);
        for (int turn = 0; turn < 200; ++turn) devices_.Headless().IdleOnce();
    };
    Turn({});
    EXPECT_EQ(Shown(), 1);
    held();
    EXPECT_EQ(Shown(), 1) << "held at the first frame";
    Play(First, 2, 20);
    Back(19);
    held();
    EXPECT_EQ(Shown(), 1) << "back as far as the run's start";
    EXPECT_EQ(devices_.Screen()->Flips, 1 + 19 + 19);

    Press(platform::ProgramKey::F6);  // slot 2, empty
    Press(platform::ProgramKey::F9);
    Turn({});
    EXPECT_EQ(Shown(), 2);
    EXPECT_NE(devices_.Window().Overlay().find("slot 2 is empty"), std::string::npos) << devices_.Window().Overlay();
    Finish();
    EXPECT_EQ(Lines(File("live.jsonl")).size(), 2u);
}

#ifndef _WIN32
TEST_F(Rewind, ATraceThatCannotBeRewrittenRefusesTheRewindAndPlayGoesOn)
{
    Start("rec.txt", "/dev/null");
    Play(First, 1, 50);
    Back(10);
    EXPECT_EQ(Shown(), 60) << "played on";
    EXPECT_NE(devices_.Window().Overlay().find("no rewind: /dev/null cannot be rewritten"), std::string::npos)
        << devices_.Window().Overlay();
    Press(platform::ProgramKey::F5);
    Press(platform::ProgramKey::F9);
    Turn({});
    EXPECT_EQ(Shown(), 61);
    Finish();
    EXPECT_EQ(replay::ReadScriptFile((dir_ / "rec.txt").string()).FrameCount(), 61);
}
#endif

// F3: the six inputs of the frame shown, its number, the clock and the rewinds, and the callback
// that keeps the choice.
TEST_F(Rewind, TheInputDisplayShowsTheFrameItsInputsAndTheClock)
{
    Start("", "");
    std::vector<bool> told;
    session_->OnInputsShown = [&](bool on) { told.push_back(on); };
    replay::FrameInput held;
    held.Right = true;
    held.X = true;
    for (int frame = 0; frame < 90; ++frame) Turn(held);
    EXPECT_EQ(devices_.Window().Overlay(), "");
    Press(platform::ProgramKey::F3);
    Back(2);
    Turn(held);
    EXPECT_EQ(devices_.Window().Overlay(), ". . > . . X\nframe 89  00:01.48  rewinds 1  slot 1");
    Press(platform::ProgramKey::F3);
    EXPECT_EQ(devices_.Window().Overlay(), "");
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    Finish();
}

}  // namespace
