#include "platform/backends/web/web_keys_dialog.h"

#include <emscripten.h>

#include <cstddef>
#include <string>

#include "platform/backends/web/dinput_web.h"
#include "platform/backends/web/key_codes.h"
#include "platform/backends/web/keys_text.h"
#include "platform/backends/web/web_platform.h"

namespace platform::web {

namespace {

// The window's calls of these two are what keep this file, and so its exports below, in the program.
EM_JS(void, JsOpenKeysDialog, (), { TavrinKeys.open(); });
EM_JS(void, JsCloseKeysDialog, (), { TavrinKeys.hide(); });

// The dialog the page works on, while it shows.
KeysDialog* Shown()
{
    auto* platform = WebPlatform::Current();
    return platform != nullptr ? platform->MainWindow().KeysDialogShown() : nullptr;
}

// A change the player made in the page's dialog, as the window's own handlers run.
template <typename Change>
void Changed(Change change)
{
    auto* platform = WebPlatform::Current();
    KeysDialog* dialog = Shown();
    if (dialog != nullptr) platform->WebApp().Guarded([&] { change(*dialog); });
}

}  // namespace

void OpenPageKeysDialog() { JsOpenKeysDialog(); }
void ClosePageKeysDialog() { JsCloseKeysDialog(); }

}  // namespace platform::web

// What the page's keys dialog calls (page/keys.js). Actions and indexes are the dialog's own.
extern "C" {

// The dialog's state (KeysText); "null" when it does not show. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tavrin_web_keys_state()
{
    static std::string text;
    const platform::KeysDialog* dialog = platform::web::Shown();
    text = dialog != nullptr ? platform::web::KeysText(*dialog) : "null";
    return text.c_str();
}

// A key pressed for the action, by its place (KeyboardEvent.code); 0 when no game key may have
// that key.
EMSCRIPTEN_KEEPALIVE int tavrin_web_keys_add_key(int action, const char* code)
{
    const int virtualKey = platform::web::VirtualKeyOf(code);
    if (virtualKey == 0) return 0;
    platform::web::Changed([&](platform::KeysDialog& dialog) { dialog.AddKey(static_cast<std::size_t>(action), virtualKey); });
    return 1;
}

EMSCRIPTEN_KEEPALIVE void tavrin_web_keys_remove_key(int action, int index)
{
    platform::web::Changed([&](platform::KeysDialog& dialog) {
        dialog.RemoveKey(static_cast<std::size_t>(action), static_cast<std::size_t>(index));
    });
}

EMSCRIPTEN_KEEPALIVE void tavrin_web_keys_add_button(int action, int button)
{
    platform::web::Changed([&](platform::KeysDialog& dialog) { dialog.AddButton(static_cast<std::size_t>(action), button); });
}

EMSCRIPTEN_KEEPALIVE void tavrin_web_keys_remove_button(int action, int index)
{
    platform::web::Changed([&](platform::KeysDialog& dialog) {
        dialog.RemoveButton(static_cast<std::size_t>(action), static_cast<std::size_t>(index));
    });
}

EMSCRIPTEN_KEEPALIVE void tavrin_web_keys_speed(int step)
{
    platform::web::Changed([&](platform::KeysDialog& dialog) { dialog.StepSpeed(step); });
}

EMSCRIPTEN_KEEPALIVE void tavrin_web_keys_volume(int step)
{
    platform::web::Changed([&](platform::KeysDialog& dialog) { dialog.StepVolume(step); });
}

EMSCRIPTEN_KEEPALIVE void tavrin_web_keys_defaults()
{
    platform::web::Changed([](platform::KeysDialog& dialog) { dialog.Defaults(); });
}

EMSCRIPTEN_KEEPALIVE void tavrin_web_keys_close(int cancelled)
{
    auto* platform = platform::web::WebPlatform::Current();
    if (platform == nullptr) return;
    platform->WebApp().Guarded([&] { platform->MainWindow().CloseKeysDialog(cancelled != 0); });
}

// The first controller's button held now, as the game numbers its buttons; -1 for none.
EMSCRIPTEN_KEEPALIVE int tavrin_web_pad_button() { return platform::web::HeldPadButton(); }

}
