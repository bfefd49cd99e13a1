#pragma once

#include <functional>
#include <string>

namespace platform {

// How the desktop programs tell their user about an error: the text on standard error first, then
// in the backend's message box (none: standard error only). The box cannot show everywhere (a bare
// X server has no fonts for it) and waits for a click, so the text is out before it opens. Both
// show the text as EscapedLines does.
void ReportError(const std::string& text, const std::function<void(const std::string& text)>& showBox = {});

}  // namespace platform
