// Any text given to the runner's script parser either becomes a script or raises ScriptError with
// the number of a line it has. A script it accepts counts its frames without overflow and answers
// for every frame.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "replay/script.h"

namespace {

int LineCount(const std::string& text)
{
    int lines = 0;
    for (const char c : text) lines += c == '\n';
    return lines + (text.empty() || text.back() == '\n' ? 0 : 1);
}

void Check(bool holds)
{
    if (!holds) std::abort();
}

void CheckScript(const replay::Script& script, int lines)
{
    const long total = script.FrameCount();
    Check(total >= 0 && total <= INT_MAX);
    long sum = 0;
    bool pad = false;
    for (const replay::ScriptRun& run : script.Runs) {
        Check(run.Count >= 1 && run.Line >= 1 && run.Line <= lines);
        pad = pad || run.Input.PadX != 0 || run.Input.PadY != 0 || run.Input.PadButtons != 0;
        sum += run.Count;
    }
    Check(sum == total);
    // A line can hold a pad token at its rest position, so only one direction follows.
    Check(!pad || script.UsesPad);
    Check(script.InputAt(0) == replay::FrameInput{});
    Check(script.InputAt(total + 1) == replay::FrameInput{});
    Check(script.InputAt(LONG_MAX) == replay::FrameInput{});
    Check(script.InputAt(LONG_MIN) == replay::FrameInput{});
    if (!script.Runs.empty()) {
        Check(script.InputAt(1) == script.Runs.front().Input);
        Check(script.InputAt(total) == script.Runs.back().Input);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    try {
        CheckScript(replay::ParseScript(in), LineCount(text));
    } catch (const replay::ScriptError& error) {
        Check(error.Line >= 1 && error.Line <= LineCount(text));
    }
    return 0;
}
