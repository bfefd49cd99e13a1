#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace replay {

// The largest client area side --client takes: a frame of 16384 x 16384 pixels is 1 GiB.
constexpr int MaxClientSide = 16384;

// The runner's command line.
struct Options {
    std::string Script;  // "-" reads standard input
    std::optional<long> Frames;
    std::string Trace = "-";  // "-" is standard output
    std::string PngDir;       // empty: no pictures
    std::string DataDir;      // empty: the current directory
    int ClientWidth = platform::SceneWidth;
    int ClientHeight = platform::SceneHeight;
    bool Help = false;  // -h or --help: print Help and nothing else
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Options ParseOptions(const std::vector<std::string>& args);

extern const char* const Usage;
// What --help prints: the usage line and one line per argument.
extern const char* const Help;

}  // namespace replay
