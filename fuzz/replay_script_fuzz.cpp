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

// Lines end in LF, CR LF or CR alone.
int LineCount(const std::string& text)
{
    int lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        lines += text[i] == '\n' ? (i == 0 || text[i - 1] != '\r') : text[i] == '\r';
    return lines + (text.empty() || text.back() == '\n' || text.back() == '\r' ? 0 : 1);
}

void Check(bool holds)
{
    if (!holds) std::abort();
}

void CheckScript(const replay::Script& script)
{
    const long total = script.FrameCount();
    Check(total >= 0 && total <= INT_MAX);
    long sum = 0;
    bool pad = false;
    for (std::size_t i = 0; i < script.RunCount(); ++i) {
        const replay::ScriptRun run = script.RunAt(i);
        Check(run.Count >= 1);
        Check(i == 0 || !(script.RunAt(i - 1).Input == run.Input));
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
    if (script.RunCount() != 0) {
        Check(script.InputAt(1) == script.RunAt(0).Input);
        Check(script.InputAt(total) == script.RunAt(script.RunCount() - 1).Input);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    try {
        CheckScript(replay::ParseScript(in));
    } catch (const replay::ScriptError& error) {
        Check(error.Line >= 1 && error.Line <= LineCount(text));
    }
    return 0;
}
