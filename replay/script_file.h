#pragma once

#include <string>

#include "replay/script.h"

namespace replay {

// The script in the file at path, or standard input for "-". Only a regular file (or standard
// input) of at most platform::MaxWholeFileSize bytes is read: anything else raises
// platform::FileError at once. A text that is not a script raises ScriptError.
Script ReadScriptFile(const std::string& path);

}  // namespace replay
