// Reading an input script; its lines and tokens are in docs/recording.md ("The recording").
#include "replay/script.h"

#include <algorithm>
#include <iterator>

#include "toolbox/text/text_lines.h"
#include "toolbox/text/escaped_text.h"
#include "replay/keys.h"
#include "replay/numbers.h"

namespace replay {

// Each line of text becomes one ScriptRun, and Add folds it into the packed runs, whose End counts
// frames from the script's start. These ends rise strictly, so InputAt can search them by halves
// and RunAt gets a count by subtracting the previous end. Pack and Unpack both walk ScriptKeys, so
// bit k is the same key in both, and one byte of Keys has room for eight keys. Parsing throws at
// the first bad line, so a caller never gets part of a script.
Script::PackedRun Script::Pack(long end, const FrameInput& input)
{
    std::uint8_t keys = 0;
    for (std::size_t k = 0; k < std::size(ScriptKeys); ++k)
        if (input.*(ScriptKeys[k].Held)) keys |= static_cast<std::uint8_t>(1u << k);
    return {static_cast<std::int32_t>(end), input.PadButtons, static_cast<std::int16_t>(input.PadX),
            static_cast<std::int16_t>(input.PadY), keys};
}

FrameInput Script::Unpack(const PackedRun& run)
{
    FrameInput input;
    for (std::size_t k = 0; k < std::size(ScriptKeys); ++k) input.*(ScriptKeys[k].Held) = (run.Keys >> k & 1u) != 0;
    input.PadX = run.PadX;
    input.PadY = run.PadY;
    input.PadButtons = run.PadButtons;
    return input;
}

// "2 left" and then "3 left" make one run with End 5; "1 up" after them adds a second with End 6.
void Script::Add(const ScriptRun& run)
{
    const long end = FrameCount() + run.Count;
    if (!runs_.empty() && Unpack(runs_.back()) == run.Input)
        runs_.back().End = static_cast<std::int32_t>(end);
    else
        runs_.push_back(Pack(end, run.Input));
}

// A run goes when the one before it already reaches the cut: with ends 5, 6, 9 and a cut at 6,
// only the last goes. A cut at 0 or below empties the script.
void Script::CutTo(long frames)
{
    while (!runs_.empty() && (runs_.size() == 1 ? 0 : runs_[runs_.size() - 2].End) >= frames) runs_.pop_back();
    if (!runs_.empty() && runs_.back().End > frames) runs_.back().End = static_cast<std::int32_t>(frames);
}

FrameInput Script::InputAt(long frame) const
{
    // Without this, frame 0 would find the first run, whose End is also not below it.
    if (frame < 1) return {};
    // The first run whose End is at least frame holds it: with ends 5 and 6, frame 5 is in the
    // first and frame 6 in the second.
    const auto run =
        std::lower_bound(runs_.begin(), runs_.end(), frame, [](const PackedRun& r, long f) { return r.End < f; });
    return run == runs_.end() ? FrameInput{} : Unpack(*run);
}

ScriptRun Script::RunAt(std::size_t i) const
{
    const long start = i == 0 ? 0 : runs_[i - 1].End;
    return {runs_[i].End - start, Unpack(runs_[i])};
}

long SameFrames(const Script& a, const Script& b)
{
    long same = 0;
    for (std::size_t i = 0; i < a.RunCount() && i < b.RunCount(); ++i) {
        const ScriptRun x = a.RunAt(i);
        const ScriptRun y = b.RunAt(i);
        if (!(x.Input == y.Input)) break;
        same += std::min(x.Count, y.Count);
        // Neighbouring runs never hold the same input, so where one run is shorter the next frame
        // differs or is past the end: 5 left against 3 left, 2 up gives 3.
        if (x.Count != y.Count) break;
    }
    return same;
}

namespace {

std::string Quoted(std::string_view token) { return "'" + toolbox::QuotedText(token) + "'"; }

void ParseToken(std::string_view token, FrameInput& input, std::int64_t line)
{
    for (const ScriptKey& key : ScriptKeys) {
        if (token == key.Name) {
            input.*(key.Held) = true;
            return;
        }
    }
    if (token.starts_with("pad.x=") || token.starts_with("pad.y=")) {
        std::int32_t value = 0;
        // The range is what Pack's 16-bit casts keep unchanged.
        if (!ParseNumber(token.substr(6), value) || value < -32768 || value > 32767)
            throw ScriptError(line, "axis value out of -32768..32767 in " + Quoted(token));
        (token[4] == 'x' ? input.PadX : input.PadY) = value;
        return;
    }
    if (token.starts_with("pad.b")) {
        int button = 0;
        if (!ParseNumber(token.substr(5), button) || button < 0 || button > 31)
            throw ScriptError(line, "button number out of 0..31 in " + Quoted(token));
        // The check above keeps the shift within 32 bits; several buttons on one line add up.
        input.PadButtons |= 1u << button;
        return;
    }
    throw ScriptError(line, "unknown token " + Quoted(token));
}

// Refuses bytes that no script holds, naming them rather than echoing them to a terminal.
void CheckBytes(std::string_view text, std::int64_t line)
{
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7f) {
            constexpr char digits[] = "0123456789abcdef";
            throw ScriptError(line, std::string("byte 0x") + digits[byte >> 4] + digits[byte & 0xf] + " at line " +
                                        std::to_string(line) + " (a control character)");
        }
    }
}

// The next word of text from at, between blanks and tabs; empty at the end.
std::string_view NextWord(std::string_view text, std::size_t& at)
{
    constexpr std::string_view Blanks = " \t";
    // Clamping npos to the size makes the word at the end empty instead of letting substr throw.
    const std::size_t start = std::min(text.find_first_not_of(Blanks, at), text.size());
    at = std::min(text.find_first_of(Blanks, start), text.size());
    return text.substr(start, at - start);
}

}  // namespace

Script ParseScript(std::string_view text)
{
    constexpr std::string_view ByteOrderMark = "\xef\xbb\xbf";
    const std::string limit = std::to_string(MaxScriptFrames);
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    Script script;
    std::int64_t line = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::string_view content = toolbox::NextLine(text, at);
        ++line;
        // This comes before the comment is cut off, so a control byte after '#' is refused too.
        CheckBytes(content, line);
        content = content.substr(0, content.find('#'));
        std::size_t word = 0;
        const std::string_view countText = NextWord(content, word);
        if (countText.empty()) continue;

        ScriptRun run;
        if (!ParseNumber(countText, run.Count) || run.Count < 1 || run.Count > MaxScriptFrames)
            throw ScriptError(line, "the frame count " + Quoted(countText) + " is not a whole number from 1 to " + limit);
        // Subtracting cannot overflow a 32-bit long, as adding the two counts could.
        if (script.FrameCount() > MaxScriptFrames - run.Count)
            throw ScriptError(line, "too many frames in the script (more than " + limit + " in all)");
        for (std::string_view token = NextWord(content, word); !token.empty(); token = NextWord(content, word)) {
            ParseToken(token, run.Input, line);
            // Noted apart from the input, since "pad.x=0" leaves it equal to one with no
            // controller.
            if (token.starts_with("pad.")) script.UsesPad = true;
        }
        script.Add(run);
    }
    return script;
}

Script ParseScript(std::istream& in)
{
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return ParseScript(std::string_view(text));
}

std::string ScriptErrorText(const std::string& shownName, const ScriptError& error)
{
    return shownName + ":" + std::to_string(error.Line) + ": " + error.what();
}

}  // namespace replay
