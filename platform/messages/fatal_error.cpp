/*
 * Passes a fatal error's text to ReportError, with the box last set, if any.
 */
#include "platform/fatal_error.h"

#include <atomic>

#include "platform/messages/error_report.h"

namespace platform {

namespace {

std::atomic<FatalErrorBox> Box = nullptr;

}  // namespace

void ShowFatalError(const std::string& text)
{
    // Loaded once, so a change from another thread cannot fall between test and use.
    const FatalErrorBox box = Box.load();
    if (box)
        ReportError(text, box);
    else
        ReportError(text);
}

void SetFatalErrorBox(FatalErrorBox box) { Box.store(box); }

}  // namespace platform
