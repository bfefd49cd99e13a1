#include "program/options.h"

#include <filesystem>
#include <system_error>

#include "platform/native_file.h"

namespace program {

namespace {

constexpr platform::OptionSpec OptionTable[] = {
    {"--record", "FILE", "a file", "write what was played as an input script for tavrin-replay"},
    {"--trace", "FILE", "a file", "write the trace of every frame, as tavrin-replay --trace does"},
    {"--replay", "FILE", "a file", "play an input script in the window, then the devices again"},
    {"--no-settings", nullptr, nullptr, "neither read nor write the settings file (window size, keys, buttons)"},
    {"--fullscreen", nullptr, nullptr, "start fullscreen (F11 or Alt+Enter toggles it, Esc leaves it)"},
};

bool SameFile(const std::string& a, const std::string& b)
{
    if (b.empty()) return false;
    std::error_code error;
    const auto full = [&](const std::string& path) {
        return std::filesystem::weakly_canonical(std::filesystem::absolute(platform::native::PathFromUtf8(path), error), error);
    };
    return full(a) == full(b);
}

}  // namespace

constexpr platform::CommandLine CommandLineTable{.Program = "tavrin", .Options = OptionTable};

Options ParseOptions(const std::vector<std::string>& args)
{
    const platform::ParsedCommandLine parsed = platform::ParseCommandLine(CommandLineTable, args);
    Options options;
    options.Help = parsed.Help;
    options.Version = parsed.Version;
    options.Record = parsed.Value("--record");
    options.Trace = parsed.Value("--trace");
    options.Replay = parsed.Value("--replay");
    options.NoSettings = parsed.Has("--no-settings");
    options.Fullscreen = parsed.Has("--fullscreen");
    if (!options.Record.empty() && SameFile(options.Record, options.Trace))
        throw UsageError("--record and --trace name the same file");
    return options;
}

}  // namespace program
