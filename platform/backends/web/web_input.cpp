#include "platform/backends/web/web_input.h"

#include "platform/backends/web/key_codes.h"
#include "platform/backends/web/web_page.h"

namespace platform::web {

// The browser side keeps this address, so the object must stay where it is while the callbacks are
// set.
WebInput::WebInput(const char* target) : target_(target)
{
    emscripten_set_keydown_callback(target, this, EM_FALSE, &WebInput::OnKey);
    emscripten_set_keyup_callback(target, this, EM_FALSE, &WebInput::OnKey);
    emscripten_set_mousemove_callback(target, this, EM_FALSE, &WebInput::OnMouse);
    emscripten_set_mousedown_callback(target, this, EM_FALSE, &WebInput::OnMouse);
    emscripten_set_mouseup_callback(target, this, EM_FALSE, &WebInput::OnMouse);
    emscripten_set_focus_callback(target, this, EM_FALSE, &WebInput::OnFocus);
    emscripten_set_blur_callback(target, this, EM_FALSE, &WebInput::OnFocus);
    // The page may have given the scene the focus before this listened.
    focused_ = page::HasFocus(target);
}

WebInput::~WebInput()
{
    // Null callbacks remove the handlers, which would otherwise be called with a destroyed object.
    emscripten_set_keydown_callback(target_, nullptr, EM_FALSE, nullptr);
    emscripten_set_keyup_callback(target_, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousemove_callback(target_, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousedown_callback(target_, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(target_, nullptr, EM_FALSE, nullptr);
    emscripten_set_focus_callback(target_, nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(target_, nullptr, EM_FALSE, nullptr);
}

void WebInput::TakeMouse(int& dx, int& dy, int& buttons)
{
    dx = dx_;
    dy = dy_;
    buttons = buttons_;
    // Only motion is reset: moves of 3 and 4 give 7, then 0, while a held button keeps reading as
    // held.
    dx_ = 0;
    dy_ = 0;
}

// Returning true keeps the browser from acting on the key (scrolling on the arrows, searching
// on a letter, reloading on F5); other keys, Tab among them, stay the browser's, and so do the
// browser's own shortcuts (a key with Ctrl, Alt or the system key), though the game sees the key
// held. A program's key is kept from the browser whether or not the program has a use for it just
// now, so that it never reloads the page in one mode where it saves the game in another.
EM_BOOL WebInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self)
{
    auto& input = *static_cast<WebInput*>(self);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    const auto programKey = ProgramKeyOf(event->key, event->ctrlKey || event->altKey || event->metaKey);
    const auto code = ScanCodeOf(event->code);
    if (code) input.keys_[*code] = down;
    if (programKey && down && input.OnProgramKey) input.OnProgramKey(*programKey, event->repeat != 0);
    const bool shortcut = event->ctrlKey || event->altKey || event->metaKey;
    return (code && !shortcut) || programKey ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebInput::OnMouse(int, const EmscriptenMouseEvent* event, void* self)
{
    auto& input = *static_cast<WebInput*>(self);
    input.dx_ += event->movementX;
    input.dy_ += event->movementY;
    // The event carries the whole button mask, so a release missed outside the element is
    // corrected by the next event.
    input.buttons_ = event->buttons;
    return EM_FALSE;
}

EM_BOOL WebInput::OnFocus(int type, const EmscriptenFocusEvent*, void* self)
{
    auto& input = *static_cast<WebInput*>(self);
    input.focused_ = type == EMSCRIPTEN_EVENT_FOCUS;
    if (!input.focused_) {
        // The releases of keys still held go elsewhere once the focus is lost, so without this
        // they would stay down.
        input.keys_.fill(false);
        input.buttons_ = 0;
    }
    return EM_FALSE;
}

}  // namespace platform::web
