#include "tools/tavrin-replay/replay_options.h"

#include "replay/numbers.h"

namespace replay {

const char* const Usage =
    "usage: tavrin-replay [--frames N] [--trace FILE] [--png DIR] [--data DIR] [--client WxH] SCRIPT";

const char* const Help =
    "usage: tavrin-replay [--frames N] [--trace FILE] [--png DIR] [--data DIR] [--client WxH] SCRIPT\n"
    "Plays the game headless from an input script and writes the trace of every frame.\n"
    "  SCRIPT        the input script; - reads standard input\n"
    "  --frames N    run exactly N frames (default: the script's frame count)\n"
    "  --trace FILE  write the trace to FILE, whole or not at all (default: - , standard output)\n"
    "  --png DIR     also write each frame as DIR/frame-00001.png, ...\n"
    "  --data DIR    the folder that holds image/ (default: the current folder)\n"
    "  --client WxH  the client area, 1 to 16384 each way (default: 256x224)\n"
    "  -h, --help    print this and exit\n"
    "Exit status: 0 when every frame ran, 1 when the game or an output failed, 2 for a bad command\n"
    "line or script.\n";

namespace {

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

Options ParseOptions(const std::vector<std::string>& args)
{
    Options options;
    bool haveScript = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "-h" || arg == "--help") {
            options.Help = true;
            return options;
        }
        const bool isOption = arg.size() > 2 && arg.starts_with("--");
        if (!isOption) {
            if (haveScript) throw UsageError("more than one script: '" + arg + "'");
            options.Script = arg;
            haveScript = true;
            continue;
        }
        if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
        const std::string& value = args[++i];
        if (arg == "--frames") {
            long frames = 0;
            if (!ParseNumber(std::string_view(value), frames) || frames < 0)
                throw UsageError("--frames takes a whole number, not '" + value + "'");
            options.Frames = frames;
        } else if (arg == "--trace") {
            options.Trace = value;
        } else if (arg == "--png") {
            options.PngDir = value;
        } else if (arg == "--data") {
            options.DataDir = value;
        } else if (arg == "--client") {
            ParseClient(value, options);
        } else {
            throw UsageError("unknown option " + arg);
        }
    }
    if (!haveScript) throw UsageError("no script given");
    return options;
}

}  // namespace replay
