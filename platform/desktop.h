#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform {

// The real program's platform: a window on the user's desktop, the real keyboard and controllers.
std::unique_ptr<Platform> CreateDesktopPlatform();

// A failure that ends the real program, even one that comes before its platform exists: on
// standard error, then in a message box with no window behind it, which waits for the user.
void ShowFatalError(const std::string& text);

}  // namespace platform
