#include "replay/script_file.h"

#include <string_view>

#include "platform/whole_file.h"

namespace replay {

Script ReadScriptFile(const std::string& path)
{
    const auto bytes = path == "-" ? platform::ReadStandardInput("<stdin>") : platform::ReadWholeFile(path);
    return ParseScript(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace replay
