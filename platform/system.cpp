/*
 * Gives System's current-folder and fatal-error calls the behaviour a backend gets unless it
 * overrides them.
 */
#include "platform/system.h"

#include <filesystem>

#include "platform/error_report.h"

namespace platform {

std::string System::CurrentFolder() { return std::filesystem::current_path().string(); }

void System::ShowFatalError(const std::string& text) { ReportError(text); }

}  // namespace platform
