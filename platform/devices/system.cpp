/*
 * Gives System its default answers: the process's current directory as UTF-8, and fatal errors
 * passed to ReportError.
 */
#include "platform/system.h"

#include <filesystem>

#include "platform/messages/error_report.h"
#include "platform/native_file.h"

namespace platform {

std::string System::CurrentFolder() { return native::Utf8Path(std::filesystem::current_path()); }

void System::ShowFatalError(const std::string& text) { ReportError(text); }

}  // namespace platform
