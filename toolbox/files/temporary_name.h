#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace toolbox {

// A name for something being written beside path, that nobody can guess or has used in this run
// (docs/output-files.md):
// - ".<name>.<program>-<pid>.<tag><ending>" in path's folder, the program as
//   RemoveTemporariesOnTermination named it;
// - cut short enough to stay within the systems' 255-byte limit;
// - ending ".tmp": a new file or folder being written;
// - ending ".kept": an old one kept aside while several outputs are put in place.
std::string TemporaryName(const std::string& path, const char* ending = ".tmp");
// The tag's length: lower-case hexadecimal digits.
inline constexpr std::size_t TemporaryTagLength = 12;
// What every temporary name for path starts with, of any program: ".<name>." in its folder.
std::string TemporaryPrefix(const std::string& path);
// What every temporary name of this program for path starts with, up to the process id.
std::string TemporaryStart(const std::string& path);
// The program named in temporaries' names.
const std::string& TemporaryProgram();
// Each entry of start's folder whose name begins with start's own name (a prefix above), with its
// name and what follows the prefix; a folder that cannot be read has none.
using NamedEntry = std::function<void(const std::filesystem::directory_entry& entry, const std::string& name,
                                      std::string_view rest)>;
void ForEachNameStartingWith(const std::string& start, const NamedEntry& visit);

}  // namespace toolbox
