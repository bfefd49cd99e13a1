#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/Unit1.h"
#include "platform/backends/headless/headless.h"
#include "program/live_session.h"
#include "replay/keys.h"
#include "replay/script_file.h"
#include "support/held_devices.h"
#include "support/runner_fixture.h"
#include "support/small_disk.h"
#include "tools/tavrin-replay/replay_session.h"
#include "support/cases.h"

// The window program's recording, live trace and played script, with the headless platform in
// the place of the desktop's devices: the game runs its own loop and the devices change between
// frames as a player's would.
namespace {

namespace fs = std::filesystem;
using runner_test::Lines;
using runner_test::ReadAll;

// The runner's trace of a script file.
std::string RunnerTrace(const fs::path& script, long frames)
{
    replay::Session session(replay::ReadScriptFile(script.string()), {TAVRIN_BINARY_DIR, 256, 224});
    std::string trace;
    session.Run(frames, [&](const replay::FrameView& view) {
        trace += replay::TraceLine(view.Frame, view.Form, view.Draws) + "\n";
    });
    return trace;
}

// The options of a run that records to record and traces to trace (empty: not that file).
program::Options Files(const fs::path& record, const fs::path& trace)
{
    program::Options options;
    options.Record = record.empty() ? "" : record.string();
    options.Trace = trace.empty() ? "" : trace.string();
    return options;
}

class Live : public testing::Test {
protected:
    void SetUp() override
    {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(TAVRIN_BINARY_DIR) / "live-test" / test->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        devices_.Devices().KeepCalls = false;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the game through a live session for the given frames; before frame n the devices hold
    // input(n).
    void Run(const program::Options& options, std::optional<replay::Script> script, long frames,
             const std::function<replay::FrameInput(long)>& input)
    {
        program::LiveSession session(devices_, devices_.Window(), options, std::move(script));
        {
            TForm1 form(session.GamePlatform());
            session.Follow(form);
            long presented = 0;
            HoldOnDevices(devices_, input(1));
            devices_.Screen()->OnFlip = [&] {
                if (++presented >= frames) devices_.Window().Close();
                HoldOnDevices(devices_, input(presented + 1));
            };
            devices_.Headless().Run();
        }
        session.Finish();
    }

    fs::path dir_;
    platform::headless::HeadlessPlatform devices_;
};

// Walks, jumps, fires and charges with the keys, then moves the controller's stick through and
// past its dead zone and presses its buttons.
replay::FrameInput Played(long frame)
{
    replay::FrameInput input;
    input.Right = frame > 30 && frame < 90;
    input.X = frame > 60 && frame < 75;
    input.Z = (frame > 95 && frame < 100) || (frame > 110 && frame < 190);
    input.Down = frame > 200 && frame < 205;
    input.PadX = frame > 210 ? static_cast<std::int32_t>((frame - 210) * -700) : 0;
    input.PadY = frame > 250 ? 32767 : 0;
    input.PadButtons = frame > 230 && frame < 240 ? 0b10 : 0;
    return input;
}

TEST_F(Live, TheRecordingReplaysToTheLiveTraceWithAController)
{
    devices_.Devices().AddController("Stick", true);
    constexpr long frames = 260;
    Run(Files(dir_ / "rec.txt", dir_ / "live.jsonl"), {}, frames, Played);

    const std::string live = ReadAll(dir_ / "live.jsonl");
    ASSERT_EQ(Lines(live).size(), static_cast<std::size_t>(frames));
    EXPECT_EQ(RunnerTrace(dir_ / "rec.txt", frames), live);

    const std::string recording = ReadAll(dir_ / "rec.txt");
    EXPECT_TRUE(recording.starts_with("# recorded by tavrin ")) << recording;
    EXPECT_NE(recording.find("\n30 pad.x=0 pad.y=0\n"), std::string::npos) << "the controller idle but read";
    EXPECT_NE(recording.find(" pad.x=-700 pad.y=0\n"), std::string::npos) << "raw, before the dead zone";
    EXPECT_NE(recording.find(" pad.b1\n"), std::string::npos);
    EXPECT_EQ(replay::ReadScriptFile((dir_ / "rec.txt").string()).FrameCount(), frames);
}

TEST_F(Live, WithoutAControllerTheRecordingHoldsKeysOnly)
{
    constexpr long frames = 120;
    Run(Files(dir_ / "rec.txt", dir_ / "live.jsonl"), {}, frames, Played);
    const std::string recording = ReadAll(dir_ / "rec.txt");
    EXPECT_EQ(recording.find("pad."), std::string::npos) << recording;
    EXPECT_EQ(RunnerTrace(dir_ / "rec.txt", frames), ReadAll(dir_ / "live.jsonl"));
}

// A played script gives the runner's trace while it lasts, whatever the devices hold, and a
// controller that only the script has; then the devices take over.
TEST_F(Live, APlayedScriptGivesTheRunnersTraceThenTheDevicesTakeOver)
{
    const fs::path script = dir_ / "script.txt";
    std::ofstream(script) << "30\n40 right\n20 x pad.x=-20000\n10 pad.b0\n";
    constexpr long scriptFrames = 100, frames = 110;
    replay::FrameInput held;
    held.Left = true;
    Run(Files({}, dir_ / "live.jsonl"), replay::ReadScriptFile(script.string()), frames,
        [&](long) { return held; });

    const std::vector<std::string> live = Lines(ReadAll(dir_ / "live.jsonl"));
    ASSERT_EQ(live.size(), static_cast<std::size_t>(frames));
    const std::vector<std::string> runner = Lines(RunnerTrace(script, scriptFrames));
    EXPECT_EQ(std::vector<std::string>(live.begin(), live.begin() + scriptFrames), runner);
    for (long frame = scriptFrames + 1; frame <= frames; ++frame) {
        const std::string& line = live[frame - 1];
        EXPECT_NE(line.find("\"AxisX\":-1,"), std::string::npos) << "the Left key, frame " << frame;
        EXPECT_NE(line.find("\"JoyOn\":false"), std::string::npos) << "the script's controller is gone";
    }
}

// While the window is minimised the game steps unseen: the recording holds those frames as well,
// and the trace leaves them out, its frames numbered as they ran, so that each of its lines is
// the runner's line of that number.
TEST_F(Live, AMinimisedWindowsFramesAreRecordedButNotTraced)
{
    constexpr long frames = 200, hiddenFrom = 50, hiddenTo = 80;
    program::LiveSession session(devices_, devices_.Window(), Files(dir_ / "rec.txt", dir_ / "live.jsonl"), {});
    {
        TForm1 form(session.GamePlatform());
        session.Follow(form);
        platform::headless::HeadlessDisplay& display = *devices_.Screen();
        for (long frame = 1; frame <= frames; ++frame) {
            HoldOnDevices(devices_, Played(frame));
            const bool hidden = frame >= hiddenFrom && frame <= hiddenTo;
            if (frame == hiddenFrom) devices_.Clock().Advance(platform::headless::HeadlessSystem::Frequency / 50);
            display.Drawable = !hidden;
            // Unseen, every idle call runs a frame at once; seen, a frame ends with its flip.
            const int flips = display.Flips;
            devices_.Headless().IdleOnce();
            while (!hidden && display.Flips == flips) devices_.Headless().IdleOnce();
        }
        EXPECT_EQ(display.Flips, frames - (hiddenTo - hiddenFrom + 1));
    }
    session.Finish();

    EXPECT_EQ(replay::ReadScriptFile((dir_ / "rec.txt").string()).FrameCount(), frames);
    const std::vector<std::string> runner = Lines(RunnerTrace(dir_ / "rec.txt", frames));
    std::vector<std::string> shown;
    for (long frame = 1; frame <= frames; ++frame)
        if (frame < hiddenFrom || frame > hiddenTo) shown.push_back(runner.at(static_cast<std::size_t>(frame - 1)));
    EXPECT_EQ(Lines(ReadAll(dir_ / "live.jsonl")), shown);
}

TEST_F(Live, ARecordingOfAPlayedScriptIsThatScript)
{
    const fs::path script = dir_ / "script.txt";
    std::ofstream(script) << "30\n40 right z\n5 x\n";
    Run(Files(dir_ / "rec.txt", {}), replay::ReadScriptFile(script.string()), 75,
        [](long) { return replay::FrameInput{}; });
    const std::vector<std::string> lines = Lines(ReadAll(dir_ / "rec.txt"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
              (std::vector<std::string>{"30", "40 right z", "5 x"}));
}

// The old file stays until the new recording starts, and then is replaced whole.
TEST_F(Live, AnOldFileIsReplacedWhenTheRecordingStarts)
{
    const fs::path file = dir_ / "rec.txt";
    std::ofstream(file) << "an old recording, much longer than the new one will be at first\n";
    program::LiveSession session(devices_, devices_.Window(), Files(file, {}), {});
    EXPECT_TRUE(ReadAll(file).starts_with("# recorded by tavrin ")) << ReadAll(file);
    EXPECT_EQ(Lines(ReadAll(file)).size(), 1u);
    session.Finish();
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "no temporary left";
}

// A disk that fills up during the run: the file ends at a whole line with one message, and the
// game plays on; the other file goes on too.
TEST_F(Live, AFullDiskEndsTheFileWithOneMessageAndThePlayGoesOn)
{
    const test_support::SmallDisk disk("200k");
    if (!disk.Ready()) GTEST_SKIP() << "no small disk can be mounted here";
    // About 700 bytes of trace a frame, handed to the system 64 KiB at a time: the fourth time
    // does not fit.
    constexpr long frames = 500;
    Run(Files(dir_ / "rec.txt", disk / "live.jsonl"), {}, frames, Played);

    ASSERT_EQ(devices_.Headless().Errors.size(), 1u);
    EXPECT_TRUE(devices_.Headless().Errors[0].starts_with("トレースを書き込めなくなりました")) << devices_.Headless().Errors[0];
    EXPECT_NE(devices_.Headless().Errors[0].find("live.jsonl"), std::string::npos);
    EXPECT_EQ(replay::ReadScriptFile((dir_ / "rec.txt").string()).FrameCount(), frames) << "the recording goes on";
    const std::string kept = ReadAll(disk / "live.jsonl");
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), '\n') << "no half line";
    EXPECT_TRUE(RunnerTrace(dir_ / "rec.txt", frames).starts_with(kept));
}

// A replay in the window program, turn by turn of its loop: the test presses the replay controls
// between turns, as the window system delivers them.
class Replayed : public Live {
protected:
    void Start(const std::string& script, const program::Options& options)
    {
        std::ofstream(dir_ / "script.txt") << script;
        session_.emplace(devices_, devices_.Window(), options, replay::ReadScriptFile((dir_ / "script.txt").string()));
        form_.emplace(session_->GamePlatform());
        session_->Follow(*form_);
    }
    void Finish()
    {
        form_.reset();
        session_->Finish();
    }
    // Turns of the loop until that many more frames have reached the screen.
    void Show(int frames)
    {
        const int until = devices_.Screen()->Flips + frames;
        for (int turn = 0; turn < 1'000'000 && devices_.Screen()->Flips < until; ++turn) devices_.Headless().IdleOnce();
        ASSERT_EQ(devices_.Screen()->Flips, until);
    }
    // A key, then the turn that follows it.
    void Press(platform::ProgramKey key)
    {
        EXPECT_TRUE(devices_.Window().PressKey(key)) << static_cast<int>(key);
        devices_.Headless().IdleOnce();
    }
    std::vector<platform::Pixel> Shown() { return devices_.Screen()->LastFrame.Pixels(); }
    // The frame numbers of the trace's lines, in their order.
    static std::vector<long> Frames(const std::vector<std::string>& trace)
    {
        std::vector<long> frames;
        for (const std::string& line : trace) frames.push_back(std::stol(line.substr(line.find(':') + 1)));
        return frames;
    }
    static std::vector<long> Count(long from, long to)
    {
        std::vector<long> frames;
        for (long frame = from; frame <= to; ++frame) frames.push_back(frame);
        return frames;
    }

    std::optional<program::LiveSession> session_;
    std::optional<TForm1> form_;
};

constexpr platform::ProgramKey Space = platform::ProgramKey::Space, Period = platform::ProgramKey::Period, Comma = platform::ProgramKey::Comma,
                        Home = platform::ProgramKey::Home, Slower = platform::ProgramKey::LeftBracket,
                        Faster = platform::ProgramKey::RightBracket;

// Paused, stepped forward and back and started again, every line the trace holds is the runner's
// line of that frame; the frames come in the order the keys asked for, and a frame shown again
// after a step back is the same picture.
TEST_F(Replayed, EveryTracedFrameIsTheRunnersThroughPausesStepsAndRestarts)
{
    const std::string script = ReadAll(fs::path(TAVRIN_SOURCE_DIR) / "tests" / "scripts" / "walk-and-jump.txt");
    Start(script, Files({}, dir_ / "live.jsonl"));
    const long scriptFrames = replay::ReadScriptFile((dir_ / "script.txt").string()).FrameCount();
    const std::string frames = std::to_string(scriptFrames);

    Show(40);
    Press(Space);
    const int flips = devices_.Screen()->Flips;
    const int waits = devices_.Headless().Waits;
    for (int turn = 0; turn < 50; ++turn) devices_.Headless().IdleOnce();
    EXPECT_EQ(devices_.Screen()->Flips, flips) << "paused";
    EXPECT_EQ(devices_.Headless().Waits, waits + 50) << "the loop waits for events";
    EXPECT_EQ(devices_.Window().Overlay(), "frame 40/" + frames + "  1x  paused");
    EXPECT_EQ(Lines(ReadAll(dir_ / "live.jsonl")).size(), 40u) << "the pause wrote out what ran";

    Press(Period);
    Press(Period);
    const std::vector<platform::Pixel> frame42 = Shown();
    Press(Period);
    Press(Comma);
    EXPECT_EQ(Shown(), frame42) << "frame 42 again, by a rerun";
    EXPECT_EQ(Lines(ReadAll(dir_ / "live.jsonl")).size(), 44u) << "a step is written out at once";
    Press(Comma);
    Press(Period);
    EXPECT_EQ(Shown(), frame42);
    Press(Home);
    EXPECT_EQ(devices_.Window().Overlay(), "frame 1/" + frames + "  1x  paused");
    Press(Space);
    Show(static_cast<int>(scriptFrames) + 5 - 1);
    EXPECT_EQ(devices_.Window().Overlay(), "") << "the devices play after the script";
    Finish();

    const std::vector<std::string> trace = Lines(ReadAll(dir_ / "live.jsonl"));
    std::vector<long> expected = Count(1, 43);
    for (const long frame : {42, 41, 42, 1}) expected.push_back(frame);
    for (const long frame : Count(2, scriptFrames + 5)) expected.push_back(frame);
    EXPECT_EQ(Frames(trace), expected);
    const std::vector<std::string> runner = Lines(RunnerTrace(dir_ / "script.txt", scriptFrames));
    ASSERT_EQ(runner.size(), static_cast<std::size_t>(scriptFrames));
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const long frame = Frames({trace[i]})[0];
        if (frame <= scriptFrames) {
            EXPECT_EQ(trace[i], runner[frame - 1]) << "line " << i + 1;
        }
    }
}

// The form starts at the scene's size; a rerun keeps the size the player chose.
TEST_F(Replayed, AStepBackKeepsTheWindowsSize)
{
    Start("20\n40 right\n", Files({}, {}));
    ASSERT_TRUE(devices_.Headless().ClickMenuItem("N2"));
    devices_.Headless().HandlePendingEvents();
    Show(29);
    const std::vector<platform::Pixel> frame29 = Shown();
    Show(1);
    Press(Comma);
    EXPECT_EQ(devices_.Window().ClientWidth(), 512);
    EXPECT_EQ(devices_.Window().ClientHeight(), 448);
    EXPECT_EQ(Shown().size(), 512u * 448u);
    EXPECT_EQ(Shown(), frame29);
    Finish();
}

// Each frame once, in order, whatever was shown again: the recording plays as the script (a pause
// writes the files out, which may split a line in two).
TEST_F(Replayed, ARecordingMadeWhileSteppingBackIsTheScript)
{
    Start("30\n40 right z\n5 x\n", Files(dir_ / "rec.txt", {}));
    Show(50);
    Press(Comma);
    Press(Comma);
    Press(Space);
    Show(75 - 48);
    Finish();
    EXPECT_TRUE(ReadAll(dir_ / "rec.txt").starts_with("# recorded by tavrin "));
    const replay::Script played = replay::ReadScriptFile((dir_ / "script.txt").string());
    const replay::Script recorded = replay::ReadScriptFile((dir_ / "rec.txt").string());
    ASSERT_EQ(recorded.FrameCount(), played.FrameCount());
    for (long frame = 1; frame <= played.FrameCount(); ++frame)
        EXPECT_EQ(recorded.InputAt(frame), played.InputAt(frame)) << "frame " << frame;
}

// Above 1x frames come sooner and only some reach the screen (the vertical blank would hold the
// rest back); below it they come later. The clock is the headless one, which moves only as the
// game reads it and sleeps.
TEST_F(Replayed, TheSpeedSetsTheFramesPerPeriodAndTheShownOnes)
{
    Start("400\n", Files({}, dir_ / "live.jsonl"));
    Show(10);
    // Frames traced and frame periods passed while `shown` frames reach the screen, from a pause
    // (which writes the files out) to a pause. The first frame runs as the replay goes on.
    const auto framesAndPeriods = [&](int shown) {
        const std::size_t before = Lines(ReadAll(dir_ / "live.jsonl")).size();
        Press(Space);
        const std::int64_t start = devices_.Clock().Now();
        Show(shown);
        const double periods = static_cast<double>(devices_.Clock().Now() - start)
                               / platform::headless::HeadlessSystem::Frequency / 0.01666666667;
        Press(Space);
        return std::pair{Lines(ReadAll(dir_ / "live.jsonl")).size() - before, periods};
    };
    Press(Faster);
    Press(Faster);
    Press(Space);
    EXPECT_TRUE(devices_.Window().Overlay().ends_with("  4x  paused")) << devices_.Window().Overlay();
    const auto [fast, fastPeriods] = framesAndPeriods(10);
    EXPECT_EQ(fast, 40u) << "one frame in four shown";
    EXPECT_GT(fastPeriods, 0.95 * 39 / 4);
    EXPECT_LT(fastPeriods, 1.1 * 39 / 4);
    for (int press = 0; press < 4; ++press) Press(Slower);
    EXPECT_TRUE(devices_.Window().Overlay().ends_with("  1/4x  paused")) << devices_.Window().Overlay();
    const auto [slow, slowPeriods] = framesAndPeriods(4);
    EXPECT_EQ(slow, 4u);
    EXPECT_GT(slowPeriods, 0.95 * 3 * 4);
    EXPECT_LT(slowPeriods, 1.1 * 3 * 4);
    Finish();
}

// Without a played script the keys go on to the window and nothing is drawn over the scene.
TEST_F(Live, WithoutAScriptTheReplayControlsAndTheOverlayAreOff)
{
    bool taken = false;
    std::string overlay;
    Run(Files({}, dir_ / "live.jsonl"), {}, 20, [&](long) {
        for (const platform::ProgramKey key : {Space, Period, Comma, Slower, Faster, Home})
            taken = taken || devices_.Window().PressKey(key);
        overlay += devices_.Window().Overlay();
        return replay::FrameInput{};
    });
    EXPECT_FALSE(taken);
    EXPECT_EQ(overlay, "");
    EXPECT_EQ(Lines(ReadAll(dir_ / "live.jsonl")).size(), 20u);
}

// A start that fails on one file leaves both old files as they were, and nothing beside them.
TEST_F(Live, AFailedStartLeavesTheOldRecordingAsItWas)
{
    const std::string old = "3 right\n2 x\n";
    std::ofstream(dir_ / "rec.txt", std::ios::binary) << old;
    fs::create_directories(dir_ / "taken");
    EXPECT_THROW(program::LiveSession(devices_, devices_.Window(), Files(dir_ / "rec.txt", dir_ / "taken"), {}), platform::Error);
    EXPECT_EQ(ReadAll(dir_ / "rec.txt"), old);
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir_), fs::recursive_directory_iterator()), 2);
}

#ifndef _WIN32
// Both files ready, the trace cannot take its name (an immutable file there, which not even root
// may replace, as another user's would be): the recording that took its name first is put back,
// byte for byte. Where the file system or the user cannot make a file immutable, skipped.
TEST_F(Live, ATraceThatCannotTakeItsNameLeavesTheOldRecordingAsItWas)
{
    const std::string old = "3 right\n2 x\n";
    std::ofstream(dir_ / "rec.txt", std::ios::binary) << old;
    std::ofstream(dir_ / "trace.jsonl") << "old trace\n";
    const std::string trace = "'" + (dir_ / "trace.jsonl").string() + "'";
    if (std::system(("chattr +i " + trace + " 2>/dev/null").c_str()) != 0) GTEST_SKIP() << "no immutable files here";
    {
        // Made replaceable again however the session ends, so that the folder can go.
        const std::unique_ptr<const std::string, void (*)(const std::string*)> unmark(
            &trace, [](const std::string* name) { std::system(("chattr -i " + *name).c_str()); });
        try {
            program::LiveSession(devices_, devices_.Window(), Files(dir_ / "rec.txt", dir_ / "trace.jsonl"), {});
            ADD_FAILURE() << "the session started with a trace that cannot take its name";
        } catch (const platform::Error& error) {
            EXPECT_NE(std::string(error.what()).find("trace.jsonl"), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(ReadAll(dir_ / "rec.txt"), old);
    EXPECT_EQ(ReadAll(dir_ / "trace.jsonl"), "old trace\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2) << "nothing kept or staged is left";
}
#endif

// The recording and the trace named as one file (by two names too) cannot both be it: refused
// before either is made, the old file left as it was.
TEST_F(Live, ARecordingAndATraceOfOneFileAreRefused)
{
    const std::string old = "3 right\n2 x\n";
    std::ofstream(dir_ / "rec.txt", std::ios::binary) << old;
    fs::create_directories(dir_ / "sub");
    for (const fs::path& trace : {dir_ / "rec.txt", dir_ / "sub" / ".." / "rec.txt"}) {
        try {
            program::LiveSession session(devices_, devices_.Window(), Files(dir_ / "rec.txt", trace), {});
            FAIL() << "started with the trace " << trace;
        } catch (const platform::Error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "記録とトレースに同じファイルは使えません: " + trace.string());
        }
        EXPECT_EQ(ReadAll(dir_ / "rec.txt"), old);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2) << "nothing left beside it";
    }
}

#ifndef _WIN32
// A device is written in place, not replaced: both files may go to it.
TEST_F(Live, ARecordingAndATraceMayShareADevice)
{
    program::LiveSession session(devices_, devices_.Window(), Files("/dev/null", "/dev/null"), {});
    session.Finish();
}
#endif

// A second program recording to the file another is recording to is refused at its start,
// naming the file; the first one's recording is whole, and the file is free once it ends.
TEST_F(Live, ASecondRecorderOfOneFileIsRefused)
{
    const fs::path file = dir_ / "rec.txt";
    {
        program::LiveSession first(devices_, devices_.Window(), Files(file, {}), {});
        platform::headless::HeadlessPlatform other;
        try {
            program::LiveSession second(other, other.Window(), Files(file, {}), {});
            FAIL() << "a second recorder started";
        } catch (const platform::Error& error) {
            EXPECT_EQ(std::string(error.what()), "記録を書けません: " + file.string() + ": 別のプログラムが書き込み中です");
        }
        first.Finish();
    }
    EXPECT_TRUE(ReadAll(file).starts_with("# recorded by tavrin ")) << ReadAll(file);
    program::LiveSession again(devices_, devices_.Window(), Files(file, {}), {});
    again.Finish();
}

#ifndef _WIN32
// "-" is the standard output, never a file of that name.
TEST_F(Live, ADashRecordsToTheStandardOutput)
{
    const fs::path captured = dir_ / "stdout";
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    dup2(file, STDOUT_FILENO);
    close(file);
    {
        const fs::path here = fs::current_path();
        fs::current_path(dir_);
        program::LiveSession session(devices_, devices_.Window(), Files("-", {}), {});
        session.Finish();
        fs::current_path(here);
    }
    dup2(saved, STDOUT_FILENO);
    close(saved);
    EXPECT_TRUE(ReadAll(captured).starts_with("# recorded by tavrin ")) << ReadAll(captured);
    EXPECT_FALSE(fs::exists(dir_ / "-"));
}
#endif

#ifndef _WIN32
// Links planted at both files' names are replaced by the files, never written through: not into
// a FIFO, whose reader would get the recording, nor over a file.
TEST_F(Live, LinksPlantedAtTheFilesAreReplacedNeverWrittenThrough)
{
    ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    const int reader = open((dir_ / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::ofstream(dir_ / "precious", std::ios::binary) << "keep me";
    fs::create_symlink(dir_ / "fifo", dir_ / "rec.txt");
    fs::create_symlink(dir_ / "precious", dir_ / "live.jsonl");
    Run(Files(dir_ / "rec.txt", dir_ / "live.jsonl"), {}, 10, [](long) { return replay::FrameInput{}; });
    char byte = 0;
    EXPECT_LE(read(reader, &byte, 1), 0) << "nothing reached the FIFO";
    close(reader);
    EXPECT_EQ(ReadAll(dir_ / "precious"), "keep me");
    EXPECT_FALSE(fs::is_symlink(dir_ / "rec.txt"));
    EXPECT_FALSE(fs::is_symlink(dir_ / "live.jsonl"));
    EXPECT_TRUE(ReadAll(dir_ / "rec.txt").starts_with("# recorded by tavrin ")) << ReadAll(dir_ / "rec.txt");
    EXPECT_EQ(Lines(ReadAll(dir_ / "live.jsonl")).size(), 10u);
}
#endif

struct BadTarget {
    const char* Name;
    const char* Path;  // under the test's folder
    const char* Says;
    bool Record = false;  // the recording's file, not the trace's
};

class LiveBadTarget : public Live, public testing::WithParamInterface<BadTarget> {};

TEST_P(LiveBadTarget, IsRefusedBeforeTheGameStartsAndLeavesNothing)
{
    fs::create_directories(dir_ / "folder");
    long made = 1;
#ifndef _WIN32
    ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    ++made;
#endif
    const std::string path = (dir_ / GetParam().Path).string();
    try {
        program::LiveSession session(devices_, devices_.Window(), GetParam().Record ? Files(path, {}) : Files({}, path), {});
        FAIL() << "accepted " << path;
    } catch (const platform::Error& error) {
        const std::string text = error.what();
        EXPECT_TRUE(text.starts_with(GetParam().Record ? "記録を書けません: " : "トレースを書けません: ")) << text;
        EXPECT_NE(text.find(GetParam().Says), std::string::npos) << text;
    }
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(dir_), fs::recursive_directory_iterator()), made);
}

const BadTarget BadTargets[] = {
    {"Folder", "folder", "ファイルではなくフォルダーです"},
    {"MissingFolder", "no/such/trace.jsonl", "trace.jsonl"},
#ifndef _WIN32
    // Refused at once, not waited on with no window shown.
    {"FifoWithoutAReader", "fifo", "fifo: 読み手のいないパイプです"},
    {"RecordToAFifoWithoutAReader", "fifo", "fifo: 読み手のいないパイプです", true},
#endif
    {"RecordIntoAFolder", "folder", "ファイルではなくフォルダーです", true},
};

INSTANTIATE_TEST_SUITE_P(Targets, LiveBadTarget, testing::ValuesIn(BadTargets),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
