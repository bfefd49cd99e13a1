#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/output_file.h"
#include "platform/platform.h"
#include "program/options.h"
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
class LiveSession {
public:
    // Starts the files the options name; raises platform::Error with the reason when one cannot
    // be written, before anything is shown. script is the one --replay plays.
    LiveSession(platform::Platform& devices, const Options& options, std::optional<replay::Script> script);
    ~LiveSession();
    LiveSession(const LiveSession&) = delete;
    LiveSession& operator=(const LiveSession&) = delete;

    // What the form is built on: the devices as the recording and the script see them.
    platform::Platform& GamePlatform() { return tapped_; }
    // Follows the form's frames from now on: each frame that ran ends after the idle event. The
    // session outlives the form.
    void Follow(TForm1& form);
    // Writes what is left and closes the files; a failure is shown.
    void Finish();

private:
    // One file written as the run goes; a write failure ends it with one message.
    struct LiveFile {
        std::unique_ptr<platform::OutputFile> File;
        std::string What;  // how the messages name it
    };

    void EndFrame(const replay::FrameEnd& frame);
    void Write(LiveFile& file, const std::string& text, bool flush);
    void Close(LiveFile& file);
    void Report(LiveFile& file, const std::exception& error);

    platform::Platform& devices_;
    replay::TappedPlatform tapped_;
    LiveFile record_;
    LiveFile trace_;
    replay::ScriptWriter script_;
    std::chrono::steady_clock::time_point lastFlush_;
    std::unique_ptr<replay::FrameFollower> follower_;
};

}  // namespace program
