#pragma once

#include <memory>

#include "platform/platform.h"

namespace platform {

// The real program's platform: a window on the user's desktop, the real keyboard and controllers.
std::unique_ptr<Platform> CreateDesktopPlatform();

}  // namespace platform
