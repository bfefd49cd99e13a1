// The recording's first line, and the warning for a recording of another version;
// docs/recording.md ("The recording").
#include "replay/recording_heading.h"

#include "toolbox/text/escaped_text.h"

namespace replay {

std::string RecordedVersion(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (!text.starts_with(RecordingHeadingStart)) return {};
    text.remove_prefix(RecordingHeadingStart.size());
    // With no blank or line end after the version, find_first_of gives npos and substr takes the
    // rest.
    return std::string(text.substr(0, text.find_first_of(" \t\r\n")));
}

std::string VersionWarning(std::string_view text, std::string_view thisVersion)
{
    const std::string recorded = RecordedVersion(text);
    if (recorded.empty() || recorded == thisVersion) return {};
    // The version is the file's text, shown escaped like any other.
    return "warning: the recording was made by tavrin " + toolbox::EscapedText(recorded) + ", this is "
           + std::string(thisVersion) + "; it plays, but the game may have changed since";
}

}  // namespace replay
