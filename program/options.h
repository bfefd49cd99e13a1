#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace program {

// The window program's command line. Without options it plays from the devices and writes no
// file.
struct Options {
    std::string Record;  // the input script to write; empty: none
    std::string Trace;   // the trace to write; empty: none
    std::string Replay;  // the input script to play instead of the devices; empty: none
    bool Version = false;
    bool Help = false;
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Options ParseOptions(const std::vector<std::string>& args);

extern const char* const Usage;
// What --help prints: the usage line and one line per option.
extern const char* const Help;

}  // namespace program
