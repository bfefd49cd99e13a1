#pragma once

#include <string>
#include <string_view>

namespace platform {

// Adds text at the end of the file at path (a log), made when it is not there and emptied first
// when startAfresh. Raises FileError: FileProblem::Open when it cannot be opened, Write when the
// text does not all reach it.
void AppendToFile(const std::string& path, std::string_view text, bool startAfresh);

}  // namespace platform
