// The runner's command line, read by the table below; the rules every option follows are in
// docs/command-line.md, each option in the manual page (packaging/linux/tavrin-replay.6.in).
#include "tools/tavrin-replay/replay_options.h"

#include <cctype>

#include "replay/numbers.h"
#include "toolbox/text/escaped_text.h"
#include "tools/tavrin-replay/replay_frame_png.h"

namespace replay {

namespace {

// The names here are the ones ParseOptions asks for, so a renamed row must be renamed there too.
// The help texts write out limits and defaults kept elsewhere: 8 is MaxScale, 16384 is
// MaxClientSide and 20 is the default of Options::Max.
constexpr toolbox::OptionRow OptionTable[] = {
    {"--frames", "N", "a number", "run exactly N frames (default: the script's frame count)"},
    {"--trace", "FILE", "a file", "write the trace to FILE, whole or not at all (default: - , standard output)"},
    {"--png", "DIR", "a folder", "also write each frame as DIR/frame-00001.png, ..., in place of DIR's frames once all ran"},
    {"--force", nullptr, nullptr, "let --png replace a DIR that holds other files"},
    {"--apng", "FILE", "a file", "also write the frames as one animated PNG at 60 frames a second, looping"},
    {"--scale", "N", "a number", "the animation's pixels as N x N blocks, 1 to 8 (default: 1)"},
    {"--from", "F", "a frame", "the animation starts at frame F (default: 1)"},
    {"--to", "G", "a frame", "the animation ends at frame G (default: the last)"},
    {"--sounds", "FILE", "a file", "also write the sound cues, one JSON line each, whole or not at all"},
    {"--data", "DIR", "a folder", "the folder that holds image/ (default: the current folder)"},
    {"--client", "WxH", "a size", "the client area, 1 to 16384 each way (default: 256x224)"},
    {"--diff", "A", "a file", "compare trace or script A with SCRIPT (a trace or a script) frame by frame; writes no trace"},
    {"--max", "N", "a number", "--diff lists the fields of at most N differing frames (default: 20)"},
};

// Splits the text at its first x, so "640x480" gives 640 and 480. The options are changed only
// after both sides have passed.
void ParseClient(const std::string& text, Options& options)
{
    const auto x = text.find('x');
    int width = 0, height = 0;
    // The test for a missing x has to come first: with npos both substr calls would return the
    // whole text, and "640" would pass as 640x640.
    if (x == std::string::npos || !ParseNumber(std::string_view(text).substr(0, x), width)
        || !ParseNumber(std::string_view(text).substr(x + 1), height) || width < 1 || height < 1 || width > MaxClientSide
        || height > MaxClientSide)
        throw UsageError("--client takes WxH with sizes from 1 to " + std::to_string(MaxClientSide) + ", not '" + toolbox::QuotedText(text)
                         + "'");
    options.ClientWidth = width;
    options.ClientHeight = height;
}

// A frame number of --from or --to.
long ParseFrame(const toolbox::ParsedCommandLine& parsed, const char* name)
{
    // Only the lower limit can be checked here. Whether the run reaches the frame is known once
    // its length is, in CheckFrameRange.
    const std::string value = parsed.Value(name);
    long frame = 0;
    if (!ParseNumber(std::string_view(value), frame) || frame < 1)
        throw UsageError(std::string(name) + " takes a frame number from 1, not '" + toolbox::QuotedText(value) + "'");
    return frame;
}

}  // namespace

// The extern declaration in the header gives this constant external linkage. Without that header
// included, constexpr would make it private to this file.
constexpr toolbox::CommandLine CommandLineTable{
    .Program = "tavrin-replay",
    .Options = OptionTable,
    .Operand = "SCRIPT",
    .OperandNoun = "script",
    .OperandHelp = "the input script; - reads standard input",
    .About = "Plays the game headless from an input script and writes the trace of every frame.\n",
    .Footer = "Exit status: 0 when every frame ran, 1 when the game or an output failed, 2 for a bad command\n"
              "line or script. With --diff: 0 when the traces are the same, 1 when they differ, 2 for bad input.\n",
};

std::string ApngNameWarning(const std::string& name)
{
    const std::size_t dot = name.find_last_of('.'), folder = name.find_last_of("/\\");
    // A dot counts only after the last folder separator, of either kind: "out.d/run" has its dot
    // at 3 and its separator at 5, so it has no ending and gets the warning, while "run.PNG" gives
    // ".PNG".
    std::string ending = dot == std::string::npos || (folder != std::string::npos && folder > dot) ? "" : name.substr(dot);
    // Through unsigned char, because tolower is undefined for the negative values a plain char may
    // hold.
    for (char& ch : ending) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ending == ".png" || ending == ".apng") return {};
    return "'" + name + "' gets an animated PNG: name it .png or .apng for programs to open it as one";
}

// Kept apart from ParseOptions because it needs the number of frames in the run, which may come
// from the script.
void CheckFrameRange(const Options& options, long frames)
{
    const auto pastTheEnd = [&](const char* name, long frame) {
        if (frame > frames)
            throw UsageError(std::string(name) + " " + std::to_string(frame) + " is past the run's last frame, "
                             + std::to_string(frames));
    };
    if (options.From) pastTheEnd("--from", *options.From);
    if (options.To) pastTheEnd("--to", *options.To);
    if (options.From && options.To && *options.To < *options.From)
        throw UsageError("--to " + std::to_string(*options.To) + " is before --from " + std::to_string(*options.From));
    // What follows concerns the animation only.
    if (options.Apng.empty()) return;
    if (frames < 1) throw UsageError("--apng needs a run of one frame at least, not of 0");
    // The frame count is a PNG number, at most 2^31 - 1.
    constexpr long MaxAnimationFrames = 2147483647;
    // The animation holds to - from + 1 frames. Comparing the difference with >= gives the same
    // answer without the addition, which could overflow where long has 32 bits. A run of
    // 2147483648 frames with no range has a difference of 2147483647 and is refused; with --from 2
    // it is 2147483646 and passes.
    if (options.To.value_or(frames) - options.From.value_or(1) >= MaxAnimationFrames)
        throw UsageError("--apng holds at most " + std::to_string(MaxAnimationFrames)
                         + " frames: --from and --to choose a part of the run");
}

// Each value is converted and checked by itself first; the rules between options come after the
// values they need have been read, so the order of the options on the command line does not matter
// to them.
Options ParseOptions(const std::vector<std::string>& args)
{
    const toolbox::ParsedCommandLine parsed = toolbox::ParseCommandLine(CommandLineTable, args);
    Options options;
    options.Help = parsed.Help;
    options.Version = parsed.Version;
    options.Script = parsed.Operand.value_or("");
    if (parsed.Has("--frames")) {
        const std::string value = parsed.Value("--frames");
        long frames = 0;
        if (!ParseNumber(std::string_view(value), frames) || frames < 0)
            throw UsageError("--frames takes a whole number, not '" + toolbox::QuotedText(value) + "'");
        // 0 is accepted here; CheckFrameRange refuses it when an animation is wanted. Left unset,
        // the script's own count applies.
        options.Frames = frames;
    }
    // Set only when given, so that the default "-" stays otherwise.
    if (parsed.Has("--trace")) options.Trace = parsed.Value("--trace");
    options.PngDir = parsed.Value("--png");
    options.Force = parsed.Has("--force");
    options.DataDir = parsed.Value("--data");
    if (parsed.Has("--client")) ParseClient(parsed.Value("--client"), options);
    options.Apng = parsed.Value("--apng");
    options.Sounds = parsed.Value("--sounds");
    if (parsed.Has("--scale")) {
        const std::string value = parsed.Value("--scale");
        // The number is parsed straight into the option, which is harmless on failure since the
        // throw discards the options.
        if (!ParseNumber(std::string_view(value), options.Scale) || options.Scale < 1 || options.Scale > MaxScale)
            throw UsageError("--scale takes a whole number from 1 to " + std::to_string(MaxScale) + ", not '" + toolbox::QuotedText(value)
                             + "'");
    }
    if (parsed.Has("--from")) options.From = ParseFrame(parsed, "--from");
    if (parsed.Has("--to")) options.To = ParseFrame(parsed, "--to");
    // An option that would have no effect is an error rather than ignored.
    if (options.Apng.empty())
        for (const char* name : {"--scale", "--from", "--to"})
            if (parsed.Has(name)) throw UsageError(std::string(name) + " is for --apng, which is not given");
    options.Diff = parsed.Value("--diff");
    if (parsed.Has("--max")) {
        const std::string value = parsed.Value("--max");
        // 0 is allowed.
        if (!ParseNumber(std::string_view(value), options.Max) || options.Max < 0)
            throw UsageError("--max takes a whole number, not '" + value + "'");
        if (options.Diff.empty()) throw UsageError("--max is for --diff, which is not given");
    }
    // --scale, --from and --to are not listed because they are already refused without --apng,
    // which is. --data and --client stay allowed, as a compared script is replayed.
    if (!options.Diff.empty())
        for (const char* name : {"--frames", "--trace", "--png", "--force", "--apng", "--sounds"})
            if (parsed.Has(name)) throw UsageError(std::string(name) + " is for a run, not for --diff");
    // Needs both the client size and the scale, so it comes last. The largest client, 16384x16384,
    // fits at scale 1 with 805,322,752 bytes of rows, but at scale 2 it needs 3,221,258,240, past
    // INT_MAX. The pictures of --png are written at scale 1, so no client size accepted above is
    // too large for them.
    if (!options.Apng.empty() && !FrameFitsPng(options.ClientWidth, options.ClientHeight, options.Scale))
        throw UsageError("--scale " + std::to_string(options.Scale) + " makes the " + std::to_string(options.ClientWidth)
                         + "x" + std::to_string(options.ClientHeight) + " client too large for a PNG");
    return options;
}

}  // namespace replay
