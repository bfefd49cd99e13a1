#include "program/live_session.h"

#include <ctime>

#include "platform/error.h"
#include "program/version.h"
#include "replay/recording_heading.h"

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

LiveSession::LiveSession(platform::Platform& devices, const Options& options, std::optional<replay::Script> script)
    : devices_(devices), tapped_(devices, std::move(script)), lastFlush_(std::chrono::steady_clock::now())
{
    // Both files take their names now, with what they hold so far: an old file of that name
    // goes only when the new one is there to replace it.
    const auto start = [](LiveFile& file, const std::string& path, const char* what, const std::string& first) {
        file.What = what;
        try {
            file.File = std::make_unique<platform::OutputFile>(path);
            file.File->Write(first);
            file.File->Publish();
        } catch (const std::exception& error) {
            throw platform::Error(file.What + "を書けません: " + error.what());
        }
    };
    if (!options.Record.empty()) start(record_, options.Record, "記録", Heading());
    if (!options.Trace.empty()) start(trace_, options.Trace, "トレース", "");
}

LiveSession::~LiveSession() { devices_.App().OnSessionEnd = nullptr; }

void LiveSession::Follow(TForm1& form)
{
    platform::Application& app = devices_.App();
    follower_ = std::make_unique<replay::FrameFollower>(app, tapped_, form, trace_.File != nullptr,
                                                        [this](const replay::FrameEnd& frame) { EndFrame(frame); });
    app.OnSessionEnd = [this] { Finish(); };
}

// Every frame that ran is recorded, so that the recording replays the whole run; the trace has
// the frames that were shown.
void LiveSession::EndFrame(const replay::FrameEnd& frame)
{
    // Only a recording takes the lines, which without one would pile up for the whole run.
    if (record_.File) script_.Add(frame.Reading);
    const auto now = std::chrono::steady_clock::now();
    const bool flush = now - lastFlush_ >= FlushPeriod;
    if (flush) lastFlush_ = now;
    // The trace first: a kill between the two writes then leaves a recording no longer than
    // the trace, so what it replays can always be checked against the trace.
    if (trace_.File && frame.Presented)
        Write(trace_, replay::TraceLine(frame.Frame, frame.Form, frame.Draws) + "\n", flush);
    if (record_.File) Write(record_, script_.Take(flush), flush);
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
