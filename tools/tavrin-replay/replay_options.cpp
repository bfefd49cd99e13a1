#include "tools/tavrin-replay/replay_options.h"

#include "replay/numbers.h"

namespace replay {

namespace {

constexpr platform::OptionSpec OptionTable[] = {
    {"--frames", "N", "a number", "run exactly N frames (default: the script's frame count)"},
    {"--trace", "FILE", "a file", "write the trace to FILE, whole or not at all (default: - , standard output)"},
    {"--png", "DIR", "a folder", "also write each frame as DIR/frame-00001.png, ..."},
    {"--data", "DIR", "a folder", "the folder that holds image/ (default: the current folder)"},
    {"--client", "WxH", "a size", "the client area, 1 to 16384 each way (default: 256x224)"},
};

constexpr platform::CommandLine Table{
    .Program = "tavrin-replay",
    .Options = OptionTable,
    .Operand = "SCRIPT",
    .OperandNoun = "script",
    .OperandHelp = "the input script; - reads standard input",
    .About = "Plays the game headless from an input script and writes the trace of every frame.\n",
    .Footer = "Exit status: 0 when every frame ran, 1 when the game or an output failed, 2 for a bad command\n"
              "line or script.\n",
};

void ParseClient(const std::string& text, Options& options)
{
    const auto x = text.find('x');
    int width = 0, height = 0;
    if (x == std::string::npos || !ParseNumber(std::string_view(text).substr(0, x), width)
        || !ParseNumber(std::string_view(text).substr(x + 1), height) || width < 1 || height < 1 || width > MaxClientSide
        || height > MaxClientSide)
        throw UsageError("--client takes WxH with sizes from 1 to " + std::to_string(MaxClientSide) + ", not '" + text
                         + "'");
    options.ClientWidth = width;
    options.ClientHeight = height;
}

}  // namespace

std::string Usage() { return platform::UsageLine(Table); }

std::string Help() { return platform::HelpText(Table); }

Options ParseOptions(const std::vector<std::string>& args)
{
    const platform::ParsedCommandLine parsed = platform::ParseCommandLine(Table, args);
    Options options;
    options.Help = parsed.Help;
    options.Version = parsed.Version;
    options.Script = parsed.Operand.value_or("");
    if (parsed.Has("--frames")) {
        const std::string value = parsed.Value("--frames");
        long frames = 0;
        if (!ParseNumber(std::string_view(value), frames) || frames < 0)
            throw UsageError("--frames takes a whole number, not '" + value + "'");
        options.Frames = frames;
    }
    if (parsed.Has("--trace")) options.Trace = parsed.Value("--trace");
    options.PngDir = parsed.Value("--png");
    options.DataDir = parsed.Value("--data");
    if (parsed.Has("--client")) ParseClient(parsed.Value("--client"), options);
    return options;
}

}  // namespace replay
