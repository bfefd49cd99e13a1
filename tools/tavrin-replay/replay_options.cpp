#include "tools/tavrin-replay/replay_options.h"

#include "replay/numbers.h"

namespace replay {

const char* const Usage =
    "usage: tavrin-replay [--frames N] [--trace FILE] [--png DIR] [--data DIR] [--client WxH] SCRIPT";

namespace {

void ParseClient(const std::string& text, Options& options)
{
    const auto x = text.find('x');
    int width = 0, height = 0;
    if (x == std::string::npos || !ParseNumber(std::string_view(text).substr(0, x), width)
        || !ParseNumber(std::string_view(text).substr(x + 1), height) || width < 1 || height < 1 || width > 16384
        || height > 16384)
        throw UsageError("--client takes WxH with sizes from 1 to 16384, not '" + text + "'");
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
