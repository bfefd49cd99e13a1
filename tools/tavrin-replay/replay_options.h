#pragma once

#include <optional>
#include <string>
#include <vector>

#include "toolbox/command_line/command_options.h"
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
    bool Force = false;       // --png may replace a folder that holds other files
    std::string Apng;         // empty: no animation
    std::string Sounds;       // the cue list to write; empty: none
    int Scale = 1;            // the animation's pixels, each way
    std::optional<long> From, To;  // the animation's first and last frame; the run's by default
    std::string DataDir;      // empty: the current directory
    std::string Diff;         // empty: a run; else the trace or script the operand is compared with
    long Max = 20;            // the most differing frames --diff lists
    int ClientWidth = platform::SceneWidth;
    int ClientHeight = platform::SceneHeight;
    bool Help = false;     // -h or --help: print Help and nothing else
    bool Version = false;  // --version: print the version and the licence line, nothing else
};

using UsageError = toolbox::UsageError;

// The arguments ParseOptions reads; toolbox::UsageLine and toolbox::HelpText write its usage
// line and --help.
extern const toolbox::CommandLine CommandLineTable;

// Throws UsageError.
Options ParseOptions(const std::vector<std::string>& args);

// The warning for an animation whose name does not end in .png or .apng (in any case), which most
// programs would not open as a PNG; empty for one that does.
std::string ApngNameWarning(const std::string& name);

// Refuses an animation range the run of this many frames does not hold, and an animation of no
// frames or of more than a PNG can count. Throws UsageError.
void CheckFrameRange(const Options& options, long frames);

}  // namespace replay
