#pragma once

#include <string>
#include <vector>

#include "platform/application/command_options.h"

namespace program {

// The window program's command line. Without options it plays from the devices and writes no
// file.
struct Options {
    std::string Record;  // the input script to write; empty: none
    std::string Trace;   // the trace to write; empty: none
    std::string Replay;  // the input script to play instead of the devices; empty: none
    bool NoSettings = false;  // neither read nor write the player's settings file
    bool Fullscreen = false;  // the window starts fullscreen
    bool Version = false;
    bool Help = false;
};

using UsageError = platform::UsageError;

// Throws UsageError.
Options ParseOptions(const std::vector<std::string>& args);

// The usage line refusals end with.
std::string Usage();
// What --help prints: the usage line and one line per option.
std::string Help();

}  // namespace program
