/*
 * Makes the Windows display and audio output behind the platform's interfaces, and supplies the
 * functions by which the rest of the program gets its platform and its settings folder.
 */
#include "platform/backends/win32/win32_platform.h"

#include <cstdlib>

#include "platform/desktop.h"
#include "platform/backends/win32/win32_audio.h"
#include "platform/backends/win32/win32_text.h"
#include "platform/backends/win32/win32_display.h"

namespace platform::win32 {

// The display keeps a reference to this platform's window, so it must not outlive the platform.
std::unique_ptr<Display> Win32Platform::CreateDisplay(const std::string& name)
{
    return std::make_unique<Win32Display>(name, window_);
}

std::unique_ptr<AudioOut> Win32Platform::OpenAudio(int rate, AudioFill fill, std::string& why)
{
    return Win32AudioOut::Open(rate, std::move(fill), why);
}

}  // namespace platform::win32

namespace platform {

std::unique_ptr<DesktopPlatform> CreateDesktopPlatform() { return std::make_unique<win32::Win32Platform>(); }

std::string SettingsFolder()
{
    // Without APPDATA the result is empty, not a path relative to the current folder.
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData == nullptr || appData[0] == L'\0') return {};
    return win32::Narrow(appData) + "\\Tavrin";
}

// DirectInput reads the controllers' own buttons: SDL's mappings mean nothing to it.
std::string AddControllerMappings(const std::string&) { return {}; }

}  // namespace platform
