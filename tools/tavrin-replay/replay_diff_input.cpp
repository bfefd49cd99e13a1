// Reading what --diff compares, a trace or a script replayed into one; docs/recording.md
// ("Comparing two runs").
#include "tools/tavrin-replay/replay_diff_input.h"

#include <string_view>

#include "platform/whole_file.h"
#include "replay/recording_heading.h"
#include "replay/script.h"

namespace replay {

// The first byte alone decides how the file is read. A script is replayed into lines made by
// TraceLine, so a trace and a script can be compared line by line.
NamedTrace ReadTraceOrScript(const std::string& path, const SessionSettings& settings, std::string* warning,
                             std::string_view thisVersion)
{
    const std::vector<std::uint8_t> bytes = platform::ReadWholeFile(path, MaxDiffTraceSize);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    NamedTrace trace{path, {}};
    if (text.starts_with('{')) {
        // A line feed ending the text adds no empty last line: "{a\n{b\n" gives two lines, as
        // "{a\n{b" does, where find returns npos and min turns that into the text's size.
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            trace.Lines.emplace_back(text.substr(start, end - start));
            start = end + 1;
        }
        return trace;
    }
    Script script;
    try {
        script = ParseScript(text);
    } catch (const ScriptError& error) {
        throw TraceDiffError(path + ":" + std::to_string(error.Line) + ": " + error.what());
    }
    if (warning) *warning = VersionWarning(text, thisVersion);
    // Read before the script is moved into the session.
    const long frames = script.FrameCount();
    SessionSettings quiet = settings;
    // A trace line is made from the frame's number, form and draws, so the replay needs no pixels.
    quiet.Pixels = false;
    Session session(std::move(script), quiet);
    session.Run(frames, [&](const FrameView& view) { trace.Lines.push_back(TraceLine(view.Frame, view.Form, view.Draws)); });
    return trace;
}

}  // namespace replay
