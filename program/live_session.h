#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolbox/files/output_file.h"
#include "platform/platform.h"
#include "platform/program_layer.h"
#include "program/options.h"
#include "program/transport.h"
#include "program/transport_display.h"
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
// A played script answers to the transport keys (program/transport.h). A step back reruns the
// script from its start, unseen and unpaced, to the frame before the one wanted, then shows that
// one: the game is deterministic, so the frame is the one shown first. The trace then holds that
// frame again, the same line; the recording holds each frame once.
class LiveSession {
public:
    // Starts the files the options name; raises platform::Error with the reason when one cannot
    // be written, before anything is shown. script is the one --replay plays; its transport keys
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

private:
    // One file written as the run goes; a write failure ends it with one message.
    struct LiveFile {
        std::unique_ptr<toolbox::OutputFile> File;
        std::string What;  // how the messages name it
    };

    using Idle = std::function<void(bool& done)>;

    // One turn of the loop under the transport keys; followed is the idle event as the frame
    // follower raises it.
    void Drive(const Idle& followed, bool& done);
    // The next frame, at once.
    void RunFrameNow(const Idle& followed, bool& done);
    // The game as the form made it and the script from its start, then that many frames of it
    // unseen.
    void Rerun(const Idle& followed, long frames);
    // At more or less than 1x the next frame is due sooner or later after a shown one.
    void Pace(long framesBefore);
    void EndFrame(const replay::FrameEnd& frame);
    void FlushFiles();
    void Write(LiveFile& file, const std::string& text, bool flush);
    void Close(LiveFile& file);
    void Report(LiveFile& file, const std::exception& error);

    platform::Platform& devices_;
    platform::ProgramLayer& layer_;
    std::optional<Transport> transport_;  // with a played script
    replay::TappedPlatform tapped_;
    TransportPlatform transported_{tapped_};
    TForm1* form_ = nullptr;
    long recorded_ = 0;  // the frames the recording holds
    bool waiting_ = false;
    LiveFile record_;
    LiveFile trace_;
    replay::ScriptWriter script_;
    std::chrono::steady_clock::time_point lastFlush_;
    std::unique_ptr<replay::FrameFollower> follower_;
};

}  // namespace program
