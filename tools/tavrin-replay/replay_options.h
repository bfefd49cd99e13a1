#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace replay {

// The runner's command line.
struct Options {
    std::string Script;  // "-" reads standard input
    std::optional<long> Frames;
    std::string Trace = "-";  // "-" is standard output
    std::string PngDir;       // empty: no pictures
    std::string DataDir;      // empty: the current directory
    int ClientWidth = platform::SceneWidth;
    int ClientHeight = platform::SceneHeight;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Options ParseOptions(const std::vector<std::string>& args);

extern const char* const Usage;

}  // namespace replay
