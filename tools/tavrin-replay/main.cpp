// Plays the real game without a window and without real time, from an input script, and writes
// the trace of every frame.
#include <cstdio>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "replay/script.h"
#include "tools/tavrin-replay/replay_options.h"
#include "tools/tavrin-replay/replay_png.h"
#include "tools/tavrin-replay/replay_session.h"

namespace {

constexpr int ExitGameFailed = 1;
constexpr int ExitBadInput = 2;

int Fail(int code, const std::string& message)
{
    std::cerr << "tavrin-replay: " << message << '\n';
    return code;
}

std::string PngName(const std::string& dir, long frame)
{
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05ld.png", frame);
    return dir + name;
}

}  // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // The trace is the same bytes on every system: no CR LF translation on standard output.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    replay::Options options;
    try {
        options = replay::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const replay::UsageError& error) {
        std::cerr << "tavrin-replay: " << error.what() << " (" << replay::Usage << ")\n";
        return ExitBadInput;
    }

    replay::Script script;
    const std::string scriptName = options.Script == "-" ? "<stdin>" : options.Script;
    try {
        if (options.Script == "-") {
            script = replay::ParseScript(std::cin);
        } else {
            std::ifstream in(options.Script);
            if (!in) return Fail(ExitBadInput, "cannot open script " + options.Script);
            script = replay::ParseScript(in);
        }
    } catch (const replay::ScriptError& error) {
        return Fail(ExitBadInput, scriptName + ":" + std::to_string(error.Line) + ": " + error.what());
    }

    std::ofstream traceFile;
    if (options.Trace != "-") {
        traceFile.open(options.Trace, std::ios::binary);
        if (!traceFile) return Fail(ExitBadInput, "cannot write trace " + options.Trace);
    }
    std::ostream& trace = options.Trace == "-" ? std::cout : traceFile;

    try {
        if (!options.PngDir.empty()) std::filesystem::create_directories(options.PngDir);
        replay::Session session(script, {options.DataDir, options.ClientWidth, options.ClientHeight});
        session.Run(options.Frames.value_or(script.FrameCount()), [&](const replay::FrameView& view) {
            trace << replay::TraceLine(view.Frame, view.Form, view.Draws) << '\n';
            if (!options.PngDir.empty() && !replay::WritePng(PngName(options.PngDir, view.Frame), view.Picture))
                throw replay::GameError("cannot write " + PngName(options.PngDir, view.Frame));
        });
    } catch (const std::exception& error) {
        return Fail(ExitGameFailed, error.what());
    }
    trace.flush();
    return trace ? 0 : Fail(ExitGameFailed, "cannot write the trace");
}
