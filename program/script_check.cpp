/*
 * Decides whether a script file can be played by testing its size, then reading it whole and
 * counting its frames, and turns each expected failure into a refusal text.
 */
#include "program/script_check.h"

#include "platform/file_error.h"
#include "platform/whole_file.h"
#include "replay/script_file.h"

namespace program {

ScriptCheck CheckScript(const std::string& path, const std::string& name, std::uint64_t size)
{
    // Each refusal carries 0 frames and starts with the player's name for the file, not with path.
    const auto refuse = [&](const std::string& why) { return ScriptCheck{0, name + ": " + why}; };
    using platform::FileError;
    using platform::FileProblem;
    if (size > platform::MaxWholeFileSize)
        return refuse(FileError(path, FileProblem::TooLarge, 0, std::to_string(platform::MaxWholeFileSize)).Reason());
    // An empty file reads as a script of no frames: there is nothing to watch in it.
    if (size == 0) return refuse(FileError(path, FileProblem::Empty).Reason());
    try {
        const replay::Script script = replay::ReadScriptFile(path);
        if (script.FrameCount() == 0) return refuse("再生するフレームがありません");
        return {script.FrameCount(), {}};
    } catch (const replay::ScriptError& error) {
        // A script error also names its line, as in "name:12: reason".
        return {0, name + ":" + std::to_string(error.Line) + ": " + error.what()};
    } catch (const FileError& error) {
        return refuse(error.Reason());
    }
}

}  // namespace program
