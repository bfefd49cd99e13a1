#pragma once

#include <memory>
#include <string>

#include "platform/desktop.h"
#include "platform/backends/web/dinput_web.h"
#include "platform/backends/web/web_app.h"
#include "platform/backends/web/web_input.h"
#include "platform/backends/web/web_system.h"
#include "platform/backends/web/web_window.h"

namespace platform::web {

// The page's platform: the scene on the page's canvas (#screen), the browser's keyboard, mouse
// and gamepads, and its animation frames.
class WebPlatform : public DesktopPlatform {
public:
    WebPlatform();
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    Application& App() override { return app_; }
    System& Sys() override { return system_; }
    dinput::DirectInput& DInput() override { return dinput_; }
    std::unique_ptr<Display> CreateDisplay(const std::string& name) override;
    ProgramLayer& Layer() override { return window_; }
    std::unique_ptr<AudioOut> OpenAudio(int rate, AudioFill fill, std::string& why) override;

    // The one platform the page's calls reach.
    static WebPlatform* Current() { return current_; }
    WebApplication& WebApp() { return app_; }
    WebWindow& MainWindow() { return window_; }
    WebInput& Input() { return input_; }

private:
    static inline WebPlatform* current_ = nullptr;

    WebInput input_{"#screen"};
    WebWindow window_{input_};
    WebSystem system_{input_};
    WebApplication app_{window_, system_};
    WebDirectInput dinput_{input_};
};

}  // namespace platform::web
