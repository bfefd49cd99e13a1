#include "platform/backends/web/web_keys_dialog.h"

#include <emscripten.h>

#include <cstddef>
#include <string_view>

#include "platform/devices/key_names.h"
#include "platform/backends/web/dinput_web.h"
#include "platform/backends/web/key_codes.h"
#include "platform/backends/web/web_platform.h"

namespace platform::web {

namespace {

// Every name here comes from the program's own tables (settings names, key names, codes): plain
// ASCII letters and digits, nothing to escape.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string RefusalText(const KeysRefusal& refusal, const std::vector<KeysDialogAction>& actions)
{
    const char* why = nullptr;
    switch (refusal.Why) {
    case KeysRefusal::Reason::None: return "null";
    case KeysRefusal::Reason::ProgramKey: why = "program-key"; break;
    case KeysRefusal::Reason::KeyTaken: why = "key-taken"; break;
    case KeysRefusal::Reason::LastKey: why = "last-key"; break;
    case KeysRefusal::Reason::ButtonTaken: why = "button-taken"; break;
    }
    const std::string action = refusal.Action < actions.size() ? actions[refusal.Action].Name : "";
    const std::string key = refusal.Why == KeysRefusal::Reason::ButtonTaken ? "\"button\": " + std::to_string(refusal.Key)
                                                                            : "\"key\": " + Quoted(NameOfKey(refusal.Key));
    return "{\"why\": " + Quoted(why) + ", " + key + ", \"action\": " + Quoted(action) + "}";
}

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

std::string KeysText(const KeysDialog& keys)
{
    const std::vector<KeysDialogAction> actions = keys.Actions();
    std::string text = "{\"actions\": [";
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const KeysDialogAction& action = actions[i];
        text += std::string(i == 0 ? "" : ", ") + "{\"name\": " + Quoted(action.Name) + ", \"keys\": [";
        for (std::size_t k = 0; k < action.Keys.size(); ++k)
            text += std::string(k == 0 ? "" : ", ") + "{\"name\": " + Quoted(NameOfKey(action.Keys[k]))
                    + ", \"code\": " + Quoted(CodeOfVirtualKey(action.Keys[k])) + "}";
        text += "], \"buttons\": [";
        for (std::size_t b = 0; b < action.Buttons.size(); ++b)
            text += std::string(b == 0 ? "" : ", ") + std::to_string(action.Buttons[b]);
        text += std::string("], \"hasButtons\": ") + (action.HasButtons ? "true" : "false") + "}";
    }
    return text + "], \"speed\": " + std::to_string(keys.Speed()) + ", \"refusal\": " + RefusalText(keys.Refusal(), actions)
           + "}";
}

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
