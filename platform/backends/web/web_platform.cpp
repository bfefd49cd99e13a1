#include "platform/backends/web/web_platform.h"

#include <emscripten.h>

#include "platform/desktop.h"
#include "platform/whole_file.h"
#include "platform/backends/web/key_codes.h"
#include "platform/backends/web/web_audio.h"
#include "platform/backends/web/web_display.h"

namespace platform::web {

WebPlatform::WebPlatform()
{
    current_ = this;
    input_.OnProgramKey = [this](ProgramKey key, bool repeat) { app_.Guarded([&] { window_.ProgramKeyPressed(key, repeat); }); };
}

WebPlatform::~WebPlatform()
{
    input_.OnProgramKey = nullptr;
    current_ = nullptr;
}

std::unique_ptr<Display> WebPlatform::CreateDisplay(const std::string& name) { return std::make_unique<WebDisplay>(name); }

std::unique_ptr<AudioOut> WebPlatform::OpenAudio(int rate, AudioFill fill, std::string&)
{
    return std::make_unique<WebAudioOut>(rate, std::move(fill));
}

}  // namespace platform::web

namespace platform {

std::unique_ptr<DesktopPlatform> CreateDesktopPlatform() { return std::make_unique<web::WebPlatform>(); }

// A folder of the page's own file system: the page puts the settings.ini it keeps in the browser
// there before the game starts, and keeps it again after the game writes it (page/game-settings.js).
std::string SettingsFolder() { return "/settings"; }

std::string AddControllerMappings(const std::string&) { return {}; }

}  // namespace platform

// What the page calls.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tavrin_web_menu_click(int id)
{
    auto* platform = platform::web::WebPlatform::Current();
    if (platform == nullptr) return;
    if (const auto handler = platform->MainWindow().MenuHandler(id)) platform->WebApp().Guarded(handler);
}

EMSCRIPTEN_KEEPALIVE void tavrin_web_frame_resized(int width, int height)
{
    auto* platform = platform::web::WebPlatform::Current();
    if (platform == nullptr) return;
    platform->WebApp().Guarded([&] { platform->MainWindow().FrameResized(width, height); });
}

// The most the page copies into the game's files: a picture file or a script to watch. A plain
// constant, so the page may ask before the program has started.
EMSCRIPTEN_KEEPALIVE double tavrin_web_file_limit() { return static_cast<double>(platform::MaxWholeFileSize); }

// Whether a run of the game is under way: its main has not returned.
EMSCRIPTEN_KEEPALIVE int tavrin_web_running() { return platform::web::WebPlatform::Current() != nullptr ? 1 : 0; }

// The drawn window's close button: the window's close command, as on the desktop.
EMSCRIPTEN_KEEPALIVE void tavrin_web_close()
{
    if (auto* platform = platform::web::WebPlatform::Current()) platform->MainWindow().Close();
}

// What the player chose in the page's settings: the game's speed in percent, and whether it
// pauses without the focus.
EMSCRIPTEN_KEEPALIVE void tavrin_web_choose(int speed, int pauseWhenUnfocused)
{
    auto* platform = platform::web::WebPlatform::Current();
    if (platform == nullptr) return;
    platform->WebApp().Guarded([&] { platform->MainWindow().Choose({speed, pauseWhenUnfocused != 0}); });
}

// A button of the page that stands for one of the program's keys, named as KeyboardEvent.key
// names it ("Pause"), pressed.
EMSCRIPTEN_KEEPALIVE void tavrin_web_program_key(const char* key)
{
    auto* platform = platform::web::WebPlatform::Current();
    if (platform == nullptr) return;
    if (const auto programKey = platform::web::ProgramKeyOf(key, false))
        platform->WebApp().Guarded([&] { platform->MainWindow().ProgramKeyPressed(*programKey, false); });
}

// An on-screen control held or let go; code names its key as KeyboardEvent.code does.
EMSCRIPTEN_KEEPALIVE void tavrin_web_touch_key(const char* code, int down)
{
    auto* platform = platform::web::WebPlatform::Current();
    if (platform == nullptr) return;
    if (const auto scanCode = platform::web::ScanCodeOf(code)) platform->Input().SetTouched(*scanCode, down != 0);
}

EMSCRIPTEN_KEEPALIVE void tavrin_web_message_closed()
{
    if (auto* platform = platform::web::WebPlatform::Current())
        platform->WebApp().MessageClosed(platform::ErrorChoice::Retry);
}

EMSCRIPTEN_KEEPALIVE void tavrin_web_message_quit()
{
    if (auto* platform = platform::web::WebPlatform::Current())
        platform->WebApp().MessageClosed(platform::ErrorChoice::Quit);
}

}
