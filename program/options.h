#pragma once

#include <string>
#include <vector>

#include "toolbox/command_line/command_options.h"

namespace program {

// The window program's command line. Without options it plays from the devices and writes no
// file.
struct Options {
    std::string Record;  // the input script to write; empty: none
    std::string Trace;   // the trace to write; empty: none
    std::string Replay;  // the input script to play instead of the devices; empty: none
    bool NoSettings = false;  // neither read nor write the player's settings file
    bool Fullscreen = false;  // the window starts fullscreen
    bool Mute = false;        // starts without sound, opening no audio device
    bool Version = false;
    bool Help = false;
};

using UsageError = toolbox::UsageError;

// The options ParseOptions reads; toolbox::UsageLine and toolbox::HelpText write its usage
// line and --help.
extern const toolbox::CommandLine CommandLineTable;

// Throws UsageError.
Options ParseOptions(const std::vector<std::string>& args);
// The program's own arguments (UTF-8 on every system); throws UsageError.
Options ParseOptions(int argc, char** argv);
// The usage line and the --help text written from CommandLineTable.
std::string UsageLine();
std::string HelpText();

}  // namespace program
