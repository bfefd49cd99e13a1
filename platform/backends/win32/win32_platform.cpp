#include "platform/backends/win32/win32_platform.h"

#include "platform/desktop.h"
#include "platform/backends/win32/win32_display.h"

namespace platform::win32 {

std::unique_ptr<Display> Win32Platform::CreateDisplay(const std::string& name)
{
    return std::make_unique<Win32Display>(name, window_);
}

}  // namespace platform::win32

namespace platform {

std::unique_ptr<Platform> CreateDesktopPlatform() { return std::make_unique<win32::Win32Platform>(); }

}  // namespace platform
