#pragma once

#include <string>
#include <string_view>

#include "replay/script.h"

namespace replay {

// The script in the file at path, or standard input for "-". Only a regular file (or standard
// input) of at most platform::MaxWholeFileSize bytes is read: anything else raises
// platform::FileError at once. A text that is not a script raises ScriptError. With warning, and
// this program's version, says there what VersionWarning says of the text.
Script ReadScriptFile(const std::string& path, std::string* warning = nullptr, std::string_view thisVersion = {});

}  // namespace replay
