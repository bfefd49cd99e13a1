#include "replay/script_file.h"

#include <sstream>

#include "platform/whole_file.h"

namespace replay {

Script ReadScriptFile(const std::string& path)
{
    const auto bytes = path == "-" ? platform::ReadStandardInput("<stdin>") : platform::ReadWholeFile(path);
    std::istringstream text(std::string(bytes.begin(), bytes.end()));
    return ParseScript(text);
}

}  // namespace replay
