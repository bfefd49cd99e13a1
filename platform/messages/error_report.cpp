#include "platform/messages/error_report.h"

#include <cstdio>

#include "toolbox/text/escaped_text.h"

namespace platform {

void ReportError(const std::string& text, const std::function<void(const std::string& text)>& showBox)
{
    // An error quotes names and text from files: shown so that none of it acts on the terminal
    // or hides in the box, each of its lines kept.
    const std::string shown = toolbox::EscapedLines(text);
    std::fprintf(stderr, "%s\n", shown.c_str());
    std::fflush(stderr);
    if (showBox) showBox(shown);
}

}  // namespace platform
