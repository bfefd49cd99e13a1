// What the page asks of the program before it ends the running game to watch a script: whether
// the script can be played (program/script_check.h). Part of the web program only.
#include <emscripten.h>

#include <string>

#include "program/script_check.h"
#include "toolbox/text/escaped_text.h"

namespace {

EM_JS(void, JsRefuse, (const char* text), { TavrinRuns.refuse(UTF8ToString(text)); });

}  // namespace

extern "C" {

// The script's frame count, or 0 once its refusal has gone to the page.
EMSCRIPTEN_KEEPALIVE double tavrin_web_check_script(const char* path, const char* name, double size)
{
    const program::ScriptCheck check = program::CheckScript(path, name, static_cast<std::uint64_t>(size));
    if (!check.Refusal.empty()) JsRefuse(check.Refusal.c_str());
    return static_cast<double>(check.Frames);
}

// A name from the player as the page's messages quote it (toolbox::QuotedText), valid until the
// next call.
EMSCRIPTEN_KEEPALIVE const char* tavrin_web_quoted(const char* text)
{
    static std::string quoted;
    quoted = toolbox::QuotedText(text);
    return quoted.c_str();
}

}
