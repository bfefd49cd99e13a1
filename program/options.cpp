// The window program's command line, read by the table below; the rules every option follows
// are in docs/command-line.md, each option in the manual page (packaging/linux/tavrin.6.in).
#include "program/options.h"

#include "platform/native_file.h"
#include "toolbox/command_line/command_line.h"
#include "toolbox/files/input_clash.h"

namespace program {

namespace {

// A row with a value name takes a value and is read with Value below; a row with nullptr there is
// a flag, read with Has. Each name is repeated as a string in ParseOptions, so renaming one means
// changing both.
constexpr toolbox::OptionRow OptionTable[] = {
    {"--record", "FILE", "a file", "write what was played as an input script for tavrin-replay"},
    {"--trace", "FILE", "a file", "write the trace of every frame, as tavrin-replay --trace does"},
    {"--replay", "FILE", "a file", "play an input script in the window, then the devices again"},
    {"--no-settings", nullptr, nullptr, "neither read nor write the settings file (window size, keys, buttons)"},
    {"--fullscreen", nullptr, nullptr, "start fullscreen (F11 or Alt+Enter toggles it, Esc leaves it)"},
    {"--mute", nullptr, nullptr, "start without sound, opening no audio device (M turns it on and off)"},
};

}  // namespace

// The extern declaration in options.h gives this object external linkage; constexpr alone would
// keep it local to this source file.
constexpr toolbox::CommandLine CommandLineTable{.Program = "tavrin", .Options = OptionTable};

// Help and Version are only copied here: the path checks still run when they are set, and acting
// on them is left to the caller.
Options ParseOptions(const std::vector<std::string>& args)
{
    const toolbox::ParsedCommandLine parsed = toolbox::ParseCommandLine(CommandLineTable, args);
    Options options;
    options.Help = parsed.Help;
    options.Version = parsed.Version;
    options.Record = parsed.Value("--record");
    options.Trace = parsed.Value("--trace");
    options.Replay = parsed.Value("--replay");
    options.NoSettings = parsed.Has("--no-settings");
    options.Fullscreen = parsed.Has("--fullscreen");
    options.Mute = parsed.Has("--mute");
    // An empty path means no file, so the two are compared only when both are given: "--record
    // run.txt --trace run.txt" throws, "--record run.txt" alone passes on to the check of outputs
    // against inputs.
    if (!options.Record.empty() && !options.Trace.empty() && platform::native::NameTheSameOutput(options.Record, options.Trace))
        throw UsageError("--record and --trace name the same file");
    // The game reads its pictures from the folder it runs in.
    if (const auto clash = toolbox::FindClash({{"--record", options.Record}, {"--trace", options.Trace}},
                                              {{"the script", options.Replay}, {"the pictures' folder", "image", true}}))
        throw UsageError(toolbox::ClashText(*clash));
    return options;
}

// Goes through the overload above, so both ways in apply the same checks.
Options ParseOptions(int argc, char** argv) { return ParseOptions(toolbox::ProgramArguments(argc, argv)); }

std::string UsageLine() { return toolbox::UsageLine(CommandLineTable); }

std::string HelpText() { return toolbox::HelpText(CommandLineTable); }

}  // namespace program
