#pragma once

#include <string>

namespace toolbox {

// A name for something being written beside path, that nobody can guess or has used in this run:
// ".<name>.<tag><ending>" in path's folder, the name cut short enough to stay within the systems'
// 255-byte limit. ".tmp" is a new file or folder being written; ".kept" an old one kept aside
// while several outputs are put in place.
std::string TemporaryName(const std::string& path, const char* ending = ".tmp");

}  // namespace toolbox
