#include "replay/script.h"

#include <algorithm>
#include <limits>
#include <sstream>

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

void ParseToken(std::string_view token, FrameInput& input, int line)
{
    struct Key {
        std::string_view Name;
        bool FrameInput::*Field;
    };
    static constexpr Key keys[] = {
        {"left", &FrameInput::Left}, {"right", &FrameInput::Right}, {"up", &FrameInput::Up},
        {"down", &FrameInput::Down}, {"z", &FrameInput::Z},         {"x", &FrameInput::X},
        {"a", &FrameInput::A},       {"s", &FrameInput::S},
    };
    for (const Key& key : keys) {
        if (token == key.Name) {
            input.*(key.Field) = true;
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

}  // namespace

Script ParseScript(std::istream& in)
{
    Script script;
    std::string text;
    int line = 0;
    long total = 0;
    while (std::getline(in, text)) {
        ++line;
        if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        std::string countText;
        if (!(words >> countText)) continue;

        ScriptRun run;
        run.Line = line;
        constexpr long limit = std::numeric_limits<int>::max();
        if (!ParseNumber(std::string_view(countText), run.Count) || run.Count < 1 || run.Count > limit)
            throw ScriptError(line, "the frame count '" + countText + "' is not a whole number from 1 up");
        if (total > limit - run.Count) throw ScriptError(line, "too many frames in the script");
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
