// The window program's session beside the game: its recording, live trace and played script
// (docs/recording.md, "The recording", "Replaying it") and live play's rewind and slots
// ("Going back while playing").
#include "program/live_session.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "game/FramePacing.h"
#include "game/Unit1.h"
#include "platform/error.h"
#include "platform/file_error.h"
#include "platform/messages/error_report.h"
#include "platform/native_file.h"
#include "platform/system.h"
#include "program/controller_buttons.h"
#include "program/play_overlay.h"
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
    : devices_(devices), layer_(layer),
      controls_(script ? std::optional<ReplayControls>(std::in_place, script->FrameCount()) : std::nullopt),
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
        && platform::native::NameTheSameOutput(options.Record, options.Trace))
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
    if (record_.File) record_.Marks.Add(0, record_.File->Size());
}

LiveSession::~LiveSession()
{
    devices_.App().OnSessionEnd = nullptr;
    layer_.OnKeyDown = nullptr;
    layer_.SetOverlay("");
}

// Live play needs the display's unseen frames as much as a replay does: a step back runs the
// frames between the kept state and the one shown without drawing them.
platform::Platform& LiveSession::GamePlatform() { return skipping_; }

void LiveSession::Follow(TForm1& form)
{
    form_ = &form;
    platform::Application& app = devices_.App();
    follower_ = std::make_unique<replay::FrameFollower>(app, tapped_, form, trace_.File != nullptr,
                                                        [this](const replay::FrameEnd& frame) { EndFrame(frame); });
    app.OnSessionEnd = [this] { Finish(); };
    if (skipping_.Display() == nullptr) return;
    if (!controls_) {
        snapshots_.Offer(Capture(form, 0));
        layer_.OnKeyDown = [this](platform::ProgramKey key, bool repeat) { return KeyDown(key, repeat); };
        app.OnIdle = [this, followed = app.OnIdle](bool& done) { DriveLive(followed, done); };
        return;
    }
    layer_.OnKeyDown = [this](platform::ProgramKey key, bool repeat) {
        const bool taken = controls_->Press(key, repeat, tapped_.Frame());
        layer_.SetOverlay(controls_->Overlay(tapped_.Frame()));
        return taken;
    };
    // The line names the frame that is about to show.
    skipping_.Display()->OnShow = [this] {
        layer_.SetOverlay(controls_->Overlay(tapped_.Frame() + 1));
    };
    app.OnIdle = [this, followed = app.OnIdle](bool& done) { Drive(followed, done); };
}

void LiveSession::ShowInputs(bool on)
{
    showInputs_ = on;
    ShowOverlay();
}

void LiveSession::DriveLive(const Idle& followed, bool& done)
{
    if (loadAsked_) {
        loadAsked_ = false;
        Load(followed);
    } else if (RewindHeld() && CanRewrite("no rewind")) {
        StepBack(followed, done);
    } else {
        rewinding_ = false;
        followed(done);
    }
    ShowOverlay();
}

bool LiveSession::RewindHeld()
{
    if (devices_.Sys().GetKeyState(platform::VK_BACK) < 0) return true;
    // Back given to fire or jump is theirs; the game's button read in its place is another.
    if (!backRewinds_) return false;
    // The controller's Back (Select) button, read as the game reads its controller, between
    // frames: the reading is no frame's, and the state it leaves the game's next frame reads anew.
    TDDIDEX& pad = form_->DDIDEX1;
    const bool held = pad.ReadDevice(form_->KeyD->JoyNo + 1) && pad.ButtonDown(BackButton);
    tapped_.Resume(tapped_.Frame(), timeline_);
    return held;
}

bool LiveSession::CanRewrite(const std::string& refused)
{
    for (const LiveFile* file : {&record_, &trace_}) {
        if (file->File && !file->File->CanCutBack()) {
            Note(refused + ": " + file->File->Path() + " cannot be rewritten");
            return false;
        }
    }
    return true;
}

// One frame back per frame period; at the run's start, or the oldest frame the states still
// reach, the frame shown stays.
void LiveSession::StepBack(const Idle& followed, bool& done)
{
    const long shown = tapped_.Frame();
    const TPace pace = DecidePace(NowTime() - form_->LastTime);
    const bool oldest = shown > 1 && shown - 1 < snapshots_.Earliest();
    if (oldest) Note("no rewind past the oldest kept frame");
    if (pace == TPace::RunFrame && shown > 1 && !oldest) {
        if (!rewinding_) ++rewinds_;
        rewinding_ = true;
        GoBackTo(followed, shown - 1);
    } else {
        // The rest of the frame period, as the game's own idle would spend it.
        devices_.Sys().Sleep(pace == TPace::Yield ? 0 : 1);
    }
    done = false;
}

long double LiveSession::NowTime() const
{
    std::int64_t frequency = 0;
    std::int64_t count = 0;
    devices_.Sys().QueryPerformanceFrequency(frequency);
    devices_.Sys().QueryPerformanceCounter(count);
    return static_cast<long double>(count) / static_cast<long double>(frequency);
}

void LiveSession::GoBackTo(const Idle& followed, long frame)
{
    CutFiles(frame);
    timeline_.CutTo(frame);
    snapshots_.DropAfter(frame);
    RunKept(followed, *snapshots_.Nearest(frame - 1), frame);
}

void LiveSession::RunKept(const Idle& followed, const GameState& base, long to)
{
    Restore(*form_, base);
    tapped_.Resume(base.Frame, timeline_);
    FrameSkipDisplay& display = *skipping_.Display();
    struct Shown {
        FrameSkipDisplay& Display;
        ~Shown()
        {
            Display.Unseen = false;
            Display.ShowEvery = 1;
        }
    } shown{display};
    for (bool done = false; tapped_.Frame() < to;) {
        const long next = tapped_.Frame() + 1;
        // A frame the trace takes is drawn, since its line lists the draws, but only the last
        // one reaches the screen.
        display.Unseen = next < to && !(next > recorded_ && trace_.File);
        display.ShowEvery = next < to ? std::numeric_limits<int>::max() : 1;
        form_->LastTime = -std::numeric_limits<long double>::infinity();
        followed(done);
    }
}

// The recording first: a kill between the two cuts then leaves a recording no longer than the
// trace. The recording's lines are runs of frames: cut back to the last line that ends at or
// before the frame, it takes the rest of the frames again from the timeline when it next writes.
void LiveSession::CutFiles(long frame)
{
    for (LiveFile* file : {&record_, &trace_}) {
        if (!file->File) continue;
        const FrameMarks::Mark mark = file->Marks.CutTo(frame);
        try {
            file->File->CutBack(mark.Size);
        } catch (const std::exception& error) {
            Report(*file, error);
            continue;
        }
        if (file == &record_) script_.Restart(mark.Frame);
    }
    recorded_ = std::min(recorded_, frame);
}

void LiveSession::FillRecording()
{
    if (!record_.File) return;
    for (long frame = script_.Frames() + 1; frame <= recorded_; ++frame)
        script_.Add({timeline_.InputAt(frame), timeline_.UsesPad});
}

bool LiveSession::KeyDown(platform::ProgramKey key, bool repeat)
{
    if (repeat) return key >= platform::ProgramKey::F3;
    switch (key) {
    case platform::ProgramKey::F3:
        showInputs_ = !showInputs_;
        if (OnInputsShown) OnInputsShown(showInputs_);
        break;
    case platform::ProgramKey::F5: Save(); break;
    case platform::ProgramKey::F6:
    case platform::ProgramKey::F7:
    case platform::ProgramKey::F8: {
        const int chosen = 1 + static_cast<int>(key) - static_cast<int>(platform::ProgramKey::F6);
        slot_ = slot_ == chosen ? 0 : chosen;
        Note("slot " + std::to_string(slot_ + 1));
        break;
    }
    case platform::ProgramKey::F9: loadAsked_ = true; break;
    default: return false;
    }
    ShowOverlay();
    return true;
}

void LiveSession::Save()
{
    const long shown = tapped_.Frame();
    const GameState* base = snapshots_.Nearest(shown - 1);
    if (shown < 1 || base == nullptr) return;
    Slot slot{*base, timeline_};
    slot.Inputs.CutTo(shown);
    slots_[static_cast<std::size_t>(slot_)] = std::move(slot);
    Note("saved frame " + std::to_string(shown) + " in slot " + std::to_string(slot_ + 1));
}

// Back to the frame saved: the timeline is the slot's from then on. The files keep the frames
// the two timelines share and take the slot's others as they run again.
void LiveSession::Load(const Idle& followed)
{
    const std::optional<Slot>& slot = slots_[static_cast<std::size_t>(slot_)];
    const std::string name = "slot " + std::to_string(slot_ + 1);
    if (!slot) return Note(name + " is empty");
    if (!CanRewrite("no load")) return;
    const long to = slot->Inputs.FrameCount();
    const long same = std::min({replay::SameFrames(timeline_, slot->Inputs), to, tapped_.Frame()});
    // The slot's own state is the nearest, unless frames between the two timelines' parting and
    // that state must run again for the files, from a state the timelines share.
    const GameState* base = &slot->Base;
    if ((record_.File || trace_.File) && same < to && base->Frame > same) base = snapshots_.Nearest(same);
    if (base == nullptr) return Note("no load: the frames before " + name + " are no longer kept");
    CutFiles(same);
    snapshots_.DropAfter(same);
    timeline_ = slot->Inputs;
    ++rewinds_;
    RunKept(followed, *base, to);
    Note("loaded frame " + std::to_string(to) + " from " + name);
}

void LiveSession::Note(std::string text)
{
    note_ = std::move(text);
    noteEnd_ = std::chrono::steady_clock::now() + std::chrono::seconds(1);
}

void LiveSession::ShowOverlay()
{
    if (!note_.empty() && std::chrono::steady_clock::now() >= noteEnd_) note_.clear();
    PlayView view;
    view.Inputs = showInputs_;
    view.Pad = form_ != nullptr ? form_->KeyD.get() : nullptr;
    view.Frame = tapped_.Frame();
    view.Rewinds = rewinds_;
    view.Slot = slot_ + 1;
    view.Note = note_;
    layer_.SetOverlay(PlayOverlay(view));
}

void LiveSession::Drive(const Idle& followed, bool& done)
{
    FrameSkipDisplay& display = *skipping_.Display();
    const long before = tapped_.Frame();
    const ReplayControls::Turn turn = controls_->Next(before);
    const bool waiting = turn.What == ReplayControls::Action::Wait;
    switch (turn.What) {
    case ReplayControls::Action::Play:
        display.ShowEvery = 1 << std::max(controls_->Speed(before), 0);
        followed(done);
        Pace(before);
        break;
    case ReplayControls::Action::Wait:
        // Paused: what was run is on the screen and in the files, and the loop waits for a key.
        if (!waiting_) {
            display.ShowLast();
            FlushFiles();
        }
        done = true;
        break;
    case ReplayControls::Action::Seek: {
        seeking_ = true;
        struct Sought {
            bool& Seeking;
            ~Sought() { Seeking = false; }
        } sought{seeking_};
        Rerun(followed, turn.Target - 1);
        RunFrameNow(followed, done);
        break;
    }
    case ReplayControls::Action::Step: RunFrameNow(followed, done); break;
    }
    waiting_ = waiting;
    // Most turns wait for the next frame's time and change nothing shown.
    if (tapped_.Frame() != before || turn.What != ReplayControls::Action::Play)
        layer_.SetOverlay(controls_->Overlay(tapped_.Frame()));
}

// The form's pacing runs a frame when the time since the last shown one is a frame period; a
// last frame time that long ago makes the next idle call run one.
void LiveSession::RunFrameNow(const Idle& followed, bool& done)
{
    skipping_.Display()->ShowEvery = 1;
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
    FrameSkipDisplay& display = *skipping_.Display();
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
    const int speed = controls_->Speed(tapped_.Frame());
    if (speed == 0 || tapped_.Frame() == framesBefore || form_->LastTime != form_->NowTime) return;
    // 2^-speed periods after this frame instead of one.
    form_->LastTime -= FramePeriod - std::ldexp(FramePeriod, -speed);
}

// Every frame that ran is recorded once, so that the recording replays the whole run (a frame
// shown again after a step back is in it already); the trace has the frames that were shown.
void LiveSession::EndFrame(const replay::FrameEnd& frame)
{
    const bool fresh = frame.Frame > recorded_;
    // A frame run again (a rewind, a slot loaded, a replay's step back) was heard the first time.
    if (OnFrame) OnFrame(frame.Form, !seeking_ && (fresh || controls_.has_value()));
    // A frame run again to show it (a step back in live play) is in the files already.
    if (!fresh && !controls_) return;
    if (fresh && !controls_) {
        if (frame.Frame > timeline_.FrameCount()) {
            timeline_.Add({1, frame.Reading.Input});
            timeline_.UsesPad = timeline_.UsesPad || frame.Reading.Pad;
        }
        // A state is captured only for the frames the ring keeps, not at every frame.
        if (SnapshotRing::Due(frame.Frame)) snapshots_.Offer(Capture(frame.Form, frame.Frame));
        FillRecording();
    }
    // Only a recording takes the lines, which without one would pile up for the whole run.
    if (record_.File && fresh) script_.Add(frame.Reading);
    recorded_ = std::max(recorded_, frame.Frame);
    const auto now = std::chrono::steady_clock::now();
    const bool flush = now - lastFlush_ >= FlushPeriod;
    if (flush) lastFlush_ = now;
    // The trace first: a kill between the two writes then leaves a recording no longer than
    // the trace, so what it replays can always be checked against the trace.
    if (trace_.File && frame.Presented) {
        Write(trace_, replay::TraceLine(frame.Frame, frame.Form, frame.Draws) + "\n", flush);
        if (trace_.File) trace_.Marks.Add(frame.Frame, trace_.File->Size());
    }
    WriteRecording(flush);
}

void LiveSession::WriteRecording(bool closeRun)
{
    if (!record_.File) return;
    FillRecording();
    Write(record_, script_.Take(closeRun), closeRun);
    if (record_.File) record_.Marks.Add(script_.Taken(), record_.File->Size());
}

void LiveSession::FlushFiles()
{
    lastFlush_ = std::chrono::steady_clock::now();
    Write(trace_, "", true);
    WriteRecording(true);
}

void LiveSession::Finish()
{
    if (record_.File) {
        FillRecording();
        Write(record_, script_.Take(true), false);
    }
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

// The file ends where it failed; the game goes on. A stream whose reader stalled as the program
// was asked to end is only told of: the program is ending, and no box may hold it.
void LiveSession::Report(LiveFile& file, const std::exception& error)
{
    file.File.reset();
    const std::string text = file.What + "を書き込めなくなりました。ここで終わります: " + error.what();
    const auto* fileError = dynamic_cast<const platform::FileError*>(&error);
    if (fileError && fileError->Problem() == platform::FileProblem::Abandoned)
        platform::ReportError(text);
    else
        devices_.App().ShowException(platform::Error(text));
}

}  // namespace program
