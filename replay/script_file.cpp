/*
 * Reads a script whole, parses it and words the version warning. The warning is written only after
 * parsing succeeds, so a thrown ScriptError leaves the caller's string as it was.
 */
#include "replay/script_file.h"

#include <string_view>

#include "platform/whole_file.h"
#include "replay/recording_heading.h"

namespace replay {

Script ReadScriptFile(const std::string& path, std::string* warning, std::string_view thisVersion)
{
    const auto bytes = path == "-" ? platform::ReadStandardInput("<stdin>") : platform::ReadWholeFile(path);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    Script script = ParseScript(text);
    if (warning != nullptr) *warning = VersionWarning(text, thisVersion);
    return script;
}

}  // namespace replay
