#include "platform/messages/error_report.h"

#include <cstdio>

namespace platform {

void ReportError(const std::string& text, const std::function<void(const std::string& text)>& showBox)
{
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    if (showBox) showBox(text);
}

}  // namespace platform
