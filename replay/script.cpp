#include "replay/script.h"

#include <algorithm>
#include <sstream>

#include "replay/keys.h"
#include "replay/numbers.h"

namespace replay {

void Script::Add(const ScriptRun& run)
{
    Runs.push_back(run);
    ends_.push_back(FrameCount() + run.Count);
}

FrameInput Script::InputAt(long frame) const
{
    if (frame < 1) return {};
    const auto run = std::lower_bound(ends_.begin(), ends_.end(), frame);
    return run == ends_.end() ? FrameInput{} : Runs[static_cast<std::size_t>(run - ends_.begin())].Input;
}

namespace {

void ParseToken(std::string_view token, FrameInput& input, std::int64_t line)
{
    for (const ScriptKey& key : ScriptKeys) {
        if (token == key.Name) {
            input.*(key.Held) = true;
            return;
        }
    }
    const std::string quoted = "'" + std::string(token) + "'";
    if (token.starts_with("pad.x=") || token.starts_with("pad.y=")) {
        std::int32_t value = 0;
        if (!ParseNumber(token.substr(6), value) || value < -32768 || value > 32767)
            throw ScriptError(line, "axis value out of -32768..32767 in " + quoted);
        (token[4] == 'x' ? input.PadX : input.PadY) = value;
        return;
    }
    if (token.starts_with("pad.b")) {
        int button = 0;
        if (!ParseNumber(token.substr(5), button) || button < 0 || button > 31)
            throw ScriptError(line, "button number out of 0..31 in " + quoted);
        input.PadButtons |= 1u << button;
        return;
    }
    throw ScriptError(line, "unknown token " + quoted);
}

// Refuses bytes that no script holds, naming them rather than echoing them to a terminal.
void CheckBytes(std::string_view text, std::int64_t line)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\r') || byte == 0x7f) {
            constexpr char digits[] = "0123456789abcdef";
            throw ScriptError(line, std::string("byte 0x") + digits[byte >> 4] + digits[byte & 0xf] + " at line " +
                                        std::to_string(line) + " (a control character)");
        }
    }
}

}  // namespace

Script ParseScript(std::istream& in)
{
    constexpr std::string_view ByteOrderMark = "\xef\xbb\xbf";
    const std::string limit = std::to_string(MaxScriptFrames);
    Script script;
    std::string text;
    std::int64_t line = 0;
    long total = 0;
    while (std::getline(in, text)) {
        ++line;
        if (line == 1 && text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
        CheckBytes(text, line);
        if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::string countText;
        if (!(words >> countText)) continue;

        ScriptRun run;
        run.Line = line;
        if (!ParseNumber(std::string_view(countText), run.Count) || run.Count < 1 || run.Count > MaxScriptFrames)
            throw ScriptError(line, "the frame count '" + countText + "' is not a whole number from 1 to " + limit);
        if (total > MaxScriptFrames - run.Count)
            throw ScriptError(line, "too many frames in the script (more than " + limit + " in all)");
        total += run.Count;
        for (std::string token; words >> token;) {
            ParseToken(token, run.Input, line);
            if (token.starts_with("pad.")) script.UsesPad = true;
        }
        script.Add(run);
    }
    return script;
}

}  // namespace replay
