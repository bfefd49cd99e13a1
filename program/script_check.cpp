/*
 * Reads replay scripts for two callers through one reader. CheckScript answers with a frame count
 * or a refusal in words, while ReadReplayScript hands back the script itself and turns the
 * reader's file and script errors into ScriptRefused.
 */
#include "program/script_check.h"

#include "platform/file_error.h"
#include "platform/whole_file.h"
#include "program/version.h"
#include "replay/script_file.h"
#include "toolbox/text/escaped_text.h"

namespace program {

ScriptCheck CheckScript(const std::string& path, const std::string& name, std::uint64_t size)
{
    const std::string shown = toolbox::QuotedText(name);
    const auto refuse = [&](const std::string& why) { return ScriptCheck{0, shown + ": " + why}; };
    using platform::FileError;
    using platform::FileProblem;
    // Both size tests come before the read, so neither an oversized nor an empty file gets as far
    // as the reader.
    if (size > platform::MaxWholeFileSize)
        return refuse(FileError(path, FileProblem::TooLarge, 0, std::to_string(platform::MaxWholeFileSize)).Reason());
    // An empty file reads as a script of no frames: there is nothing to watch in it.
    if (size == 0) return refuse(FileError(path, FileProblem::Empty).Reason());
    try {
        const replay::Script script = replay::ReadScriptFile(path);
        if (script.FrameCount() == 0) return refuse("再生するフレームがありません");
        return {script.FrameCount(), {}};
    } catch (const replay::ScriptError& error) {
        // ScriptErrorText is handed the name itself, so this does not go through refuse, which
        // puts the name in front.
        return {0, replay::ScriptErrorText(shown, error)};
    } catch (const FileError& error) {
        return refuse(error.Reason());
    }
}

replay::Script ReadReplayScript(const std::string& path, const std::function<void(const std::string&)>& tell)
{
    try {
        std::string warning;
        replay::Script script = replay::ReadScriptFile(path, &warning, TAVRIN_VERSION);
        // A warning does not stop the replay: the script is returned either way.
        if (!warning.empty()) tell(warning);
        return script;
    } catch (const platform::FileError& error) {
        throw ScriptRefused("cannot read the script " + toolbox::QuotedPath(error.Path()) + ": " + error.EnglishReason());
    } catch (const replay::ScriptError& error) {
        throw ScriptRefused(replay::ScriptErrorText(toolbox::QuotedPath(path), error));
    }
}

}  // namespace program
