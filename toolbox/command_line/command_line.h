#pragma once

#include <string>
#include <vector>

namespace toolbox {

// The program's arguments after its name, as UTF-8. On Windows they come from the wide command
// line: the narrow argv there is in the ANSI code page, which lacks most characters (a path such
// as C:\ゲーム\ would arrive broken).
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace toolbox
