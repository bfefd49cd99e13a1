#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolbox/files/output_file.h"
#include "platform/platform.h"
#include "platform/program_layer.h"
#include "program/frame_marks.h"
#include "program/game_state.h"
#include "program/options.h"
#include "program/snapshot_ring.h"
#include "program/replay_controls.h"
#include "program/frame_skip_display.h"
#include "replay/frame_follower.h"
#include "replay/input_tap.h"
#include "replay/script.h"
#include "replay/script_writer.h"
#include "replay/trace.h"

class TForm1;

namespace program {

// What the window program keeps beside the game when asked to: the recording of what its frames
// read, the live trace of the frames, and a script played instead of the devices. Files are
// written as the run goes (complete lines, at least once a second) and take their names when
// the run starts, so that a run that ends abruptly leaves what it had.
//
// A played script answers to the replay controls (program/replay_controls.h). A step back reruns the
// script from its start, unseen and unpaced, to the frame before the one wanted, then shows that
// one: the game is deterministic, so the frame is the one shown first. The trace then holds that
// frame again, the same line; the recording holds each frame once.
//
// Live play (no script) can go back: held down, Backspace runs the game backwards one frame per
// frame period, each frame rebuilt from the nearest kept state before it (program/snapshot_ring.h)
// with the inputs of the frames between, and let go it plays on from the frame shown. The files
// keep the timeline played on: they are cut back to the frame shown at each step back, so that a
// run killed at any moment leaves a recording of frames the player has kept, and the frames
// rewound past never reach them. F5 saves the frame shown into the chosen slot (F6, F7, F8 choose
// slots 2, 3, 4, the chosen one's key again slot 1), F9 goes back to it, as far as a rewind would
// and on along the slot's own frames when they are not the timeline's. F3 shows the inputs, the
// frame, the clock, the rewinds and the slot over the picture.
class LiveSession {
public:
    // Starts the files the options name; raises platform::Error with the reason when one cannot
    // be written, before anything is shown. script is the one --replay plays; its replay controls
    // and line go through the layer over the devices' main window.
    LiveSession(platform::Platform& devices, platform::ProgramLayer& layer, const Options& options,
                std::optional<replay::Script> script);
    ~LiveSession();
    LiveSession(const LiveSession&) = delete;
    LiveSession& operator=(const LiveSession&) = delete;

    // What the form is built on: the devices as the recording and the script see them.
    platform::Platform& GamePlatform();
    // Follows the form's frames from now on: each frame that ran ends after the idle event. The
    // session outlives the form.
    void Follow(TForm1& form);
    // Writes what is left and closes the files; a failure is shown.
    void Finish();

    // The frames the game has run to the one on the screen (steps back count down).
    long Frame() const { return tapped_.Frame(); }

    // The input display and clock of live play: off at first.
    void ShowInputs(bool on);
    bool InputsShown() const { return showInputs_; }
    // Raised when F3 turns it on or off.
    std::function<void(bool on)> OnInputsShown;
    // Whether the controller's Back rewinds as Backspace does (program/controller_buttons.h): on at
    // first, off while the player's binding gives it to fire or jump.
    void RewindOnBack(bool on) { backRewinds_ = on; }

    static constexpr int SlotCount = 4;

    // Raised at the end of every frame that ran: heard is false for a frame run again (a rewind,
    // a slot loaded, a replay's step back or jump to the start, the frame it shows too).
    std::function<void(const TForm1& form, bool heard)> OnFrame;

private:
    // One file written as the run goes; a write failure ends it with one message.
    struct LiveFile {
        std::unique_ptr<toolbox::OutputFile> File;
        std::string What;  // how the messages name it
        FrameMarks Marks;  // where its frames end, to cut it back
    };
    // A saved frame: a state kept before it and the inputs up to it, its own even once the
    // timeline has gone another way.
    struct Slot {
        GameState Base;
        replay::Script Inputs;
    };

    using Idle = std::function<void(bool& done)>;

    // One turn of the loop under the replay controls; followed is the idle event as the frame
    // follower raises it.
    void Drive(const Idle& followed, bool& done);
    // The next frame, at once.
    void RunFrameNow(const Idle& followed, bool& done);
    // The game as the form made it and the script from its start, then that many frames of it
    // unseen.
    void Rerun(const Idle& followed, long frames);
    // At more or less than 1x the next frame is due sooner or later after a shown one.
    void Pace(long framesBefore);
    // One turn of live play: on, or back while the rewind is held.
    void DriveLive(const Idle& followed, bool& done);
    bool RewindHeld();
    // The files can be cut back; when not, a note says what is refused.
    bool CanRewrite(const std::string& refused);
    void StepBack(const Idle& followed, bool& done);
    // The kept timeline cut back to frame `frame`, that frame shown.
    void GoBackTo(const Idle& followed, long frame);
    // The form put back to base and the kept frames after it run up to `to`, the last one shown;
    // those the files do not hold yet are written as they run.
    void RunKept(const Idle& followed, const GameState& base, long to);
    // The files cut back to the kept frames up to frame `frame`.
    void CutFiles(long frame);
    bool KeyDown(platform::ProgramKey key, bool repeat);
    void Save();
    void Load(const Idle& followed);
    // A line the overlay shows for a second.
    void Note(std::string text);
    void ShowOverlay();
    void EndFrame(const replay::FrameEnd& frame);
    void FlushFiles();
    void Write(LiveFile& file, const std::string& text, bool flush);
    void Close(LiveFile& file);
    void Report(LiveFile& file, const std::exception& error);
    // The recording's writer holds the kept frames up to recorded_.
    void FillRecording();
    // The recording's lines so far, its open run too when closeRun is set (flushed then).
    void WriteRecording(bool closeRun);
    long double NowTime() const;

    platform::Platform& devices_;
    platform::ProgramLayer& layer_;
    std::optional<ReplayControls> controls_;  // with a played script
    replay::TappedPlatform tapped_;
    FrameSkipPlatform skipping_{tapped_};
    TForm1* form_ = nullptr;
    long recorded_ = 0;  // the frames the recording holds
    bool waiting_ = false;
    bool seeking_ = false;
    LiveFile record_;
    LiveFile trace_;
    replay::ScriptWriter script_;
    std::chrono::steady_clock::time_point lastFlush_;
    std::unique_ptr<replay::FrameFollower> follower_;

    // Live play's timeline: the inputs of the frames kept, states along it, the save slots.
    replay::Script timeline_;
    SnapshotRing snapshots_;
    std::array<std::optional<Slot>, SlotCount> slots_;
    int slot_ = 0;
    bool loadAsked_ = false;  // F9, done at the next turn of the loop
    bool rewinding_ = false;
    bool backRewinds_ = true;
    long rewinds_ = 0;
    bool showInputs_ = false;
    std::string note_;
    std::chrono::steady_clock::time_point noteEnd_;
};

}  // namespace program
