/*
 * Owns the Windows parts of the program as members and hands them out through the platform's
 * interfaces. The references it returns are valid only as long as the platform itself.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/desktop.h"
#include "platform/backends/win32/dinput_win32.h"
#include "platform/backends/win32/win32_app.h"
#include "platform/backends/win32/win32_system.h"
#include "platform/backends/win32/win32_window.h"

namespace platform::win32 {

// The real program's platform on Windows: the system's window, menu, message loop, clock, key
// state and DirectInput.
class Win32Platform : public DesktopPlatform {
public:
    Application& App() override { return app_; }
    System& Sys() override { return system_; }
    dinput::DirectInput& DInput() override { return dinput_; }
    std::unique_ptr<Display> CreateDisplay(const std::string& name) override;
    ProgramLayer& Layer() override { return window_; }
    std::unique_ptr<AudioOut> OpenAudio(int rate, AudioFill fill, std::string& why) override;

    Win32Window& MainWindow() { return window_; }

private:
    // Declared before the application, whose constructor stores a reference to it and sets its
    // handlers; members are built in the order of declaration.
    Win32Window window_;
    Win32Application app_{window_};
    Win32System system_;
    Win32DirectInput dinput_;
};

}  // namespace platform::win32
