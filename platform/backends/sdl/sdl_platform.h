#pragma once

#include <memory>
#include <string>

#include "platform/desktop.h"
#include "platform/backends/sdl/dinput_sdl.h"
#include "platform/backends/sdl/sdl_app.h"
#include "platform/backends/sdl/sdl_screen.h"
#include "platform/backends/sdl/sdl_system.h"
#include "platform/backends/sdl/sdl_window.h"

namespace platform::sdl {

// SDL itself, started before everything else here and shut down after it.
class SdlLibrary {
public:
    // Raises Error when SDL cannot start.
    SdlLibrary();
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
};

// The real program's platform. Members are built in order and torn down in reverse, so the
// devices and the window go before SDL does.
class SdlPlatform : public DesktopPlatform {
public:
    SdlPlatform() = default;

    Application& App() override { return app_; }
    System& Sys() override { return system_; }
    dinput::DirectInput& DInput() override { return dinput_; }
    std::unique_ptr<Display> CreateDisplay(const std::string& name) override;
    ProgramLayer& Layer() override { return window_; }
    std::unique_ptr<AudioOut> OpenAudio(int rate, AudioFill fill, std::string& why) override;

    SdlWindow& MainWindow() { return window_; }

private:
    SdlLibrary library_;
    SdlWindow window_;
    SdlScreen screen_{window_};
    SdlApplication app_{window_, screen_};
    SdlSystem system_;
    SdlDirectInput dinput_;
};

}  // namespace platform::sdl
