#pragma once

#include <string>

namespace toolbox {

// A name for something being written beside path, that nobody can guess or has used in this run:
// ".<name>.<tag>.tmp" in path's folder, the name cut short enough to stay within the systems'
// 255-byte limit.
std::string TemporaryName(const std::string& path);

}  // namespace toolbox
