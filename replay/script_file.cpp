#include "replay/script_file.h"

#include <new>
#include <string_view>

#include "platform/file_error.h"
#include "platform/whole_file.h"
#include "replay/recording_heading.h"

namespace replay {

Script ReadScriptFile(const std::string& path, std::string* warning, std::string_view thisVersion)
{
    const auto bytes = path == "-" ? platform::ReadStandardInput("<stdin>") : platform::ReadWholeFile(path);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    Script script;
    try {
        script = ParseScript(text);
    } catch (const std::bad_alloc&) {
        // Its runs did not fit: named as a file too large for the memory there is.
        throw platform::FileError(path == "-" ? "<stdin>" : path, platform::FileProblem::OutOfMemory);
    }
    if (warning != nullptr) *warning = VersionWarning(text, thisVersion);
    return script;
}

}  // namespace replay
