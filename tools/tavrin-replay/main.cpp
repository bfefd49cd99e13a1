// Plays the real game without a window and without real time, from an input script, and writes
// the trace of every frame. What it writes is in docs/recording.md ("Replaying it"), its options
// in docs/command-line.md and its manual page (packaging/linux/tavrin-replay.6.in).
#include <cstdio>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif
#include <iostream>
#include <memory>
#include <iterator>
#include <new>
#include <string>
#include <utility>

#include "toolbox/command_line/command_line.h"
#include "platform/file_error.h"
#include "toolbox/text/escaped_text.h"
#include "platform/native_file.h"
#include "toolbox/files/commit_together.h"
#include "toolbox/files/input_clash.h"
#include "toolbox/files/output_file.h"
#include "toolbox/files/temporaries.h"
#include "program/version.h"
#include "replay/script_file.h"
#include "sound/cue_log.h"
#include "tools/tavrin-replay/replay_apng.h"
#include "tools/tavrin-replay/replay_diff_input.h"
#include "tools/tavrin-replay/replay_options.h"
#include "tools/tavrin-replay/replay_png.h"
#include "tools/tavrin-replay/replay_session.h"

namespace {

constexpr int ExitGameFailed = 1;
constexpr int ExitBadInput = 2;

int Fail(int code, const std::string& message)
{
    // Messages quote paths and text from files: shown so that none acts on the terminal.
    std::cerr << "tavrin-replay: " << toolbox::EscapedText(message) << '\n';
    return code;
}

std::string Describe(const platform::FileError& error)
{
    const char* remedy = error.Problem() == platform::FileProblem::ForeignFiles ? " (--force replaces the folder)" : "";
    return toolbox::QuotedPath(error.Path()) + ": " + error.EnglishReason() + remedy;
}

// A refused command line, told with the usage line.
int Refused(const replay::UsageError& error)
{
    return Fail(ExitBadInput, std::string(error.what()) + " (" + toolbox::UsageLine(replay::CommandLineTable) + ")");
}

// The folder the run needs, named when it is not there.
bool IsFolder(const std::string& path)
{
    const auto info = platform::native::DescribePath(path);
    return info && info->Kind == platform::native::FileKind::Directory;
}

// --diff: the two traces compared, the script ones replayed first.
int Diff(const replay::Options& options)
{
    const replay::SessionSettings settings{options.DataDir, options.ClientWidth, options.ClientHeight, false};
    try {
        std::vector<replay::NamedTrace> traces;
        for (const std::string& path : {options.Diff, options.Script}) {
            std::string warning;
            traces.push_back(replay::ReadTraceOrScript(path, settings, &warning, TAVRIN_VERSION));
            if (!warning.empty()) std::cerr << "tavrin-replay: " << warning << '\n';
        }
        const bool differ = replay::DiffTraces(traces[0], traces[1], options.Max, std::cout);
        if (!std::cout.flush()) return Fail(ExitGameFailed, "cannot write to standard output");
        return differ ? 1 : 0;
    } catch (const platform::FileError& error) {
        return Fail(ExitBadInput, "cannot read " + Describe(error));
    } catch (const std::exception& error) {
        return Fail(ExitBadInput, error.what());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // First, before the encoding threads: a signal removes the run's unfinished files.
    toolbox::RemoveTemporariesOnTermination("tavrin-replay");
#ifdef _WIN32
    // The trace is the same bytes on every system: no CR LF translation on standard output.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    replay::Options options;
    try {
        options = replay::ParseOptions(toolbox::ProgramArguments(argc, argv));
    } catch (const replay::UsageError& error) {
        return Refused(error);
    }
    if (options.Help) {
        std::cout << toolbox::HelpText(replay::CommandLineTable);
        return std::cout.flush() ? 0 : ExitGameFailed;
    }
    if (options.Version) {
        std::cout << "tavrin-replay " TAVRIN_VERSION "\n" TAVRIN_COPYRIGHT_LINE "\n";
        return std::cout.flush() ? 0 : ExitGameFailed;
    }
    if (!options.DataDir.empty() && !IsFolder(options.DataDir))
        return Fail(ExitBadInput, "the --data folder '" + toolbox::QuotedPath(options.DataDir) + "' is not there");
    if (!options.Diff.empty()) return Diff(options);
    // Two outputs naming one file would replace each other as they took their names.
    const std::pair<const char*, std::string> outputs[] = {
        {"--trace", options.Trace == "-" ? std::string() : options.Trace},
        {"--apng", options.Apng},
        {"--sounds", options.Sounds},
    };
    for (std::size_t i = 0; i < std::size(outputs); ++i)
        for (std::size_t j = i + 1; j < std::size(outputs); ++j)
            if (!outputs[i].second.empty() && !outputs[j].second.empty()
                && platform::native::NameTheSameOutput(outputs[i].second, outputs[j].second))
                return Refused(replay::UsageError(std::string(outputs[i].first) + " and " + outputs[j].first
                                                  + " name one file, '" + toolbox::QuotedPath(outputs[j].second) + "'"));
    // What the run reads stays as it is, whatever an output's name.
    const std::string pictures = (options.DataDir.empty() ? std::string(".") : options.DataDir) + "/image";
    if (const auto clash = toolbox::FindClash({{"--trace", options.Trace}, {"--apng", options.Apng}, {"--sounds", options.Sounds},
                                               {"--png", options.PngDir, true}},
                                              {{"the script", options.Script}, {"the pictures' folder", pictures, true}}))
        return Fail(ExitBadInput, toolbox::ClashText(*clash));
    // Warned of once the command is taken: a refusal stays one line. A device or a FIFO takes the
    // bytes whatever its name.
    if (const auto target = platform::native::DescribePath(options.Apng);
        !options.Apng.empty() && (!target || target->Kind == platform::native::FileKind::Regular))
        if (const std::string warning = replay::ApngNameWarning(options.Apng); !warning.empty())
            std::cerr << "tavrin-replay: warning: " << toolbox::EscapedText(warning) << '\n';

    replay::Script script;
    try {
        std::string warning;
        script = replay::ReadScriptFile(options.Script, &warning, TAVRIN_VERSION);
        if (!warning.empty()) std::cerr << "tavrin-replay: " << warning << '\n';
    } catch (const platform::FileError& error) {
        return Fail(ExitBadInput, "cannot read the script " + Describe(error));
    } catch (const replay::ScriptError& error) {
        const std::string scriptName = options.Script == "-" ? "<stdin>" : options.Script;
        return Fail(ExitBadInput, replay::ScriptErrorText(toolbox::QuotedPath(scriptName), error));
    }

    const long frames = options.Frames.value_or(script.FrameCount());
    try {
        replay::CheckFrameRange(options, frames);
    } catch (const replay::UsageError& error) {
        return Refused(error);
    }
    const long firstShown = options.From.value_or(1), lastShown = options.To.value_or(frames);
    try {
        // The trace replaces the file only once every frame has run and it is all on the disk.
        std::unique_ptr<toolbox::OutputFile> traceFile;
        if (options.Trace != "-") traceFile = std::make_unique<toolbox::OutputFile>(options.Trace);
        std::unique_ptr<replay::ApngWriter> animation;
        if (!options.Apng.empty())
            animation = std::make_unique<replay::ApngWriter>(options.Apng, lastShown - firstShown + 1, options.Scale);
        std::unique_ptr<toolbox::OutputFile> soundsFile;
        if (!options.Sounds.empty()) soundsFile = std::make_unique<toolbox::OutputFile>(options.Sounds);
        sound::CueWatcher cues;
        replay::FrameFolder pictures(options.PngDir, frames, options.Force);
        replay::Session session(std::move(script), {options.DataDir, options.ClientWidth, options.ClientHeight,
                                                    pictures.Wanted() || animation != nullptr});
        session.Run(frames, [&](const replay::FrameView& view) {
            std::string line = replay::TraceLine(view.Frame, view.Form, view.Draws);
            line += '\n';
            if (traceFile)
                traceFile->Write(line);
            else if (!(std::cout << line))
                throw platform::FileError("<stdout>", platform::FileProblem::Write);
            if (soundsFile) soundsFile->Write(sound::CueLines(view.Frame, cues.Watch(view.Form)));
            if (pictures.Wanted()) pictures.Write(view.Frame, view.Picture);
            if (animation && view.Frame >= firstShown && view.Frame <= lastShown) animation->Add(view.Picture);
        });
        if (!traceFile && !std::cout.flush()) throw platform::FileError("<stdout>", platform::FileProblem::Write);
        // Every output whole before any takes its name, and all of them or none: an old file is
        // gone only once every new one is in place (docs/recording.md gives the order).
        toolbox::OutputFile* animationFile = animation ? &animation->Finish() : nullptr;
        toolbox::CommitTogether({traceFile.get(), animationFile, soundsFile.get(), pictures.Finish()});
    } catch (const platform::FileError& error) {
        return Fail(ExitGameFailed, Describe(error));
    } catch (const std::bad_alloc&) {
        return Fail(ExitGameFailed, "not enough memory");
    } catch (const std::exception& error) {
        return Fail(ExitGameFailed, error.what());
    }
    return 0;
}
