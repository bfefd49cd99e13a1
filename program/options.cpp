#include "program/options.h"

#include <filesystem>
#include <system_error>

#include "platform/native_file.h"

namespace program {

const char* const Usage = "usage: tavrin [--record FILE] [--trace FILE] [--replay FILE] [--version] [--help]";

const char* const Help =
    "usage: tavrin [--record FILE] [--trace FILE] [--replay FILE] [--version] [--help]\n"
    "\n"
    "  --record FILE  write what was played as an input script for tavrin-replay\n"
    "  --trace FILE   write the trace of every frame, as tavrin-replay --trace does\n"
    "  --replay FILE  play an input script in the window, then the devices again\n"
    "  --version      print the version and exit\n"
    "  --help         print this help and exit\n";

namespace {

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

Options ParseOptions(const std::vector<std::string>& args)
{
    Options options;
    struct FileOption {
        const char* Name;
        std::string Options::*Field;
    };
    static constexpr FileOption files[] = {
        {"--record", &Options::Record}, {"--trace", &Options::Trace}, {"--replay", &Options::Replay}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--version") {
            options.Version = true;
            continue;
        }
        if (arg == "--help") {
            options.Help = true;
            continue;
        }
        const FileOption* file = nullptr;
        for (const FileOption& candidate : files)
            if (arg == candidate.Name) file = &candidate;
        if (file == nullptr)
            throw UsageError(arg.starts_with("-") ? "unknown option " + arg : "unexpected argument '" + arg + "'");
        // An option where the file should be means the file was left out.
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--"))
            throw UsageError(arg + " needs a file");
        std::string& value = options.*(file->Field);
        if (!value.empty()) throw UsageError(arg + " is given twice");
        value = args[++i];
    }
    if (!options.Record.empty() && SameFile(options.Record, options.Trace))
        throw UsageError("--record and --trace name the same file");
    return options;
}

}  // namespace program
