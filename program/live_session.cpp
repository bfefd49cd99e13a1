#include "program/live_session.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "game/FramePacing.h"
#include "game/Unit1.h"
#include "platform/error.h"
#include "platform/file_error.h"
#include "platform/native_file.h"
#include "program/version.h"
#include "replay/recording_heading.h"
#include "toolbox/files/commit_together.h"

namespace program {

namespace {

constexpr std::chrono::seconds FlushPeriod{1};

#if defined(_WIN32)
constexpr const char* SystemName = "Windows";
#elif defined(__EMSCRIPTEN__)
constexpr const char* SystemName = "web";
#else
constexpr const char* SystemName = "Linux";
#endif

#if defined(__clang__)
constexpr const char* CompilerName = "clang " __clang_version__;
#else
constexpr const char* CompilerName = "GCC " __VERSION__;
#endif

// The recording's first line: the program, the build and the date.
std::string Heading()
{
    const std::time_t now = std::time(nullptr);
    char date[32] = "";
    if (const std::tm* utc = std::gmtime(&now)) std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", utc);
    return std::string(replay::RecordingHeadingStart) + TAVRIN_VERSION + " (" + SystemName + ", " + CompilerName + ", "
           + TAVRIN_BUILD_TYPE + ") on " + date + "\n";
}

}  // namespace

LiveSession::LiveSession(platform::Platform& devices, platform::ProgramLayer& layer, const Options& options,
                         std::optional<replay::Script> script)
    : devices_(devices), layer_(layer), transport_(script ? std::optional<Transport>(std::in_place, script->FrameCount()) : std::nullopt),
      tapped_(devices, std::move(script)), lastFlush_(std::chrono::steady_clock::now())
{
    // Both files are made, with what they hold so far, before either takes its name: an old file
    // of that name goes only when every new one is there to replace it.
    const auto starting = [](const LiveFile& file, const auto& step) {
        try {
            step();
        } catch (const std::exception& error) {
            throw platform::Error(file.What + "を書けません: " + error.what());
        }
    };
    const auto open = [&](LiveFile& file, const std::string& path, const char* what, const std::string& first) {
        file.What = what;
        starting(file, [&] {
            file.File = path == "-" ? toolbox::OutputFile::StandardOutput() : std::make_unique<toolbox::OutputFile>(path);
            file.File->Write(first);
        });
    };
    // Either file would replace the other as it took its name, the old one gone on a failed start.
    if (!options.Record.empty() && !options.Trace.empty() && options.Record != "-" && options.Trace != "-"
        && platform::native::NameOneFile(options.Record, options.Trace))
        throw platform::Error("記録とトレースに同じファイルは使えません: " + options.Trace);
    if (!options.Record.empty()) open(record_, options.Record, "記録", Heading());
    if (!options.Trace.empty()) open(trace_, options.Trace, "トレース", "");
    // Both take their names as one: when the second cannot, the first old file is put back.
    try {
        toolbox::CommitTogether({record_.File.get(), trace_.File.get()}, false);
    } catch (const platform::FileError& error) {
        const LiveFile& failed = record_.File && error.Path() == record_.File->Path() ? record_ : trace_;
        throw platform::Error(failed.What + "を書けません: " + error.what());
    }
}

LiveSession::~LiveSession()
{
    devices_.App().OnSessionEnd = nullptr;
    layer_.OnKeyDown = nullptr;
    layer_.SetOverlay("");
}

platform::Platform& LiveSession::GamePlatform()
{
    if (transport_) return transported_;
    return tapped_;
}

void LiveSession::Follow(TForm1& form)
{
    form_ = &form;
    platform::Application& app = devices_.App();
    follower_ = std::make_unique<replay::FrameFollower>(app, tapped_, form, trace_.File != nullptr,
                                                        [this](const replay::FrameEnd& frame) { EndFrame(frame); });
    app.OnSessionEnd = [this] { Finish(); };
    if (!transport_ || transported_.Display() == nullptr) return;
    layer_.OnKeyDown = [this](platform::ProgramKey key, bool repeat) {
        const bool taken = transport_->Press(key, repeat, tapped_.Frame());
        layer_.SetOverlay(transport_->Overlay(tapped_.Frame()));
        return taken;
    };
    // The line names the frame that is about to show.
    transported_.Display()->OnShow = [this] {
        layer_.SetOverlay(transport_->Overlay(tapped_.Frame() + 1));
    };
    app.OnIdle = [this, followed = app.OnIdle](bool& done) { Drive(followed, done); };
}

void LiveSession::Drive(const Idle& followed, bool& done)
{
    TransportDisplay& display = *transported_.Display();
    const long before = tapped_.Frame();
    const Transport::Turn turn = transport_->Next(before);
    const bool waiting = turn.What == Transport::Action::Wait;
    switch (turn.What) {
    case Transport::Action::Play:
        display.ShowEvery = 1 << std::max(transport_->Speed(before), 0);
        followed(done);
        Pace(before);
        break;
    case Transport::Action::Wait:
        // Paused: what was run is on the screen and in the files, and the loop waits for a key.
        if (!waiting_) {
            display.ShowLast();
            FlushFiles();
        }
        done = true;
        break;
    case Transport::Action::Seek:
        Rerun(followed, turn.Target - 1);
        RunFrameNow(followed, done);
        break;
    case Transport::Action::Step: RunFrameNow(followed, done); break;
    }
    waiting_ = waiting;
    // Most turns wait for the next frame's time and change nothing shown.
    if (tapped_.Frame() != before || turn.What != Transport::Action::Play)
        layer_.SetOverlay(transport_->Overlay(tapped_.Frame()));
}

// The form's pacing runs a frame when the time since the last shown one is a frame period; a
// last frame time that long ago makes the next idle call run one.
void LiveSession::RunFrameNow(const Idle& followed, bool& done)
{
    transported_.Display()->ShowEvery = 1;
    form_->LastTime = -std::numeric_limits<long double>::infinity();
    followed(done);
    // A step is watched frame by frame: the files hold it at once.
    FlushFiles();
}

void LiveSession::Rerun(const Idle& followed, long frames)
{
    // The form starts at the scene's size; the size the player chose stays.
    platform::Window& window = devices_.App().MainWindow();
    const int width = window.ClientWidth();
    const int height = window.ClientHeight();
    form_->FormDestroy();
    form_->FormCreate();
    window.SetClientWidth(width);
    window.SetClientHeight(height);
    tapped_.Restart();

    // Without a drawable display a frame ends before it draws and leaves the last frame time as
    // it was, so each idle call runs the next frame at once.
    TransportDisplay& display = *transported_.Display();
    display.Unseen = true;
    form_->LastTime = -std::numeric_limits<long double>::infinity();
    try {
        for (bool done = false; tapped_.Frame() < frames;) followed(done);
    } catch (...) {
        display.Unseen = false;
        throw;
    }
    display.Unseen = false;
}

void LiveSession::Pace(long framesBefore)
{
    const int speed = transport_->Speed(tapped_.Frame());
    if (speed == 0 || tapped_.Frame() == framesBefore || form_->LastTime != form_->NowTime) return;
    // 2^-speed periods after this frame instead of one.
    form_->LastTime -= FramePeriod - std::ldexp(FramePeriod, -speed);
}

// Every frame that ran is recorded once, so that the recording replays the whole run (a frame
// shown again after a step back is in it already); the trace has the frames that were shown.
void LiveSession::EndFrame(const replay::FrameEnd& frame)
{
    // Only a recording takes the lines, which without one would pile up for the whole run.
    if (record_.File && frame.Frame > recorded_) script_.Add(frame.Reading);
    recorded_ = std::max(recorded_, frame.Frame);
    const auto now = std::chrono::steady_clock::now();
    const bool flush = now - lastFlush_ >= FlushPeriod;
    if (flush) lastFlush_ = now;
    // The trace first: a kill between the two writes then leaves a recording no longer than
    // the trace, so what it replays can always be checked against the trace.
    if (trace_.File && frame.Presented)
        Write(trace_, replay::TraceLine(frame.Frame, frame.Form, frame.Draws) + "\n", flush);
    if (record_.File) Write(record_, script_.Take(flush), flush);
}

void LiveSession::FlushFiles()
{
    lastFlush_ = std::chrono::steady_clock::now();
    Write(trace_, "", true);
    Write(record_, script_.Take(true), true);
}

void LiveSession::Finish()
{
    if (record_.File) Write(record_, script_.Take(true), false);
    Close(record_);
    Close(trace_);
}

void LiveSession::Write(LiveFile& file, const std::string& text, bool flush)
{
    if (!file.File) return;
    try {
        file.File->Write(text);
        if (flush) file.File->Flush();
    } catch (const std::exception& error) {
        Report(file, error);
    }
}

void LiveSession::Close(LiveFile& file)
{
    if (!file.File) return;
    try {
        file.File->Commit();
    } catch (const std::exception& error) {
        Report(file, error);
    }
    file.File.reset();
}

// The file ends where it failed; the game goes on.
void LiveSession::Report(LiveFile& file, const std::exception& error)
{
    file.File.reset();
    devices_.App().ShowException(platform::Error(file.What + "を書き込めなくなりました。ここで終わります: " + error.what()));
}

}  // namespace program
