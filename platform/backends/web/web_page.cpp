/*
 * Carries the backend's requests over to the page's scripts and brings the browser's answers back.
 * A thin C++ function passes strings as C pointers and booleans as 0 or 1, and a JavaScript body
 * turns them into JavaScript values. No state is kept on the C++ side. The page's objects, such as
 * TavrinPage and TavrinKeys, must exist before a function that uses them is called.
 */
#include "platform/backends/web/web_page.h"

#include <emscripten.h>

namespace platform::web::page {

namespace {

// The await suspends the C++ caller until the frame comes, while the browser's loop keeps running.
// The page's own calls into the program can therefore arrive during the wait, and state may have
// changed when it returns.
EM_ASYNC_JS(double, JsNextAnimationFrame, (), { return await new Promise((resolve) => requestAnimationFrame(resolve)); });
EM_JS(void, JsSetCaption, (const char* caption), { TavrinPage.setCaption(UTF8ToString(caption)); });
EM_JS(int, JsAddMenu, (const char* caption, const char* name),
      { return TavrinPage.addMenu(UTF8ToString(caption), UTF8ToString(name)); });
EM_JS(void, JsAddMenuItem, (int menu, const char* caption, const char* name, int id),
      { TavrinPage.addMenuItem(menu, UTF8ToString(caption), UTF8ToString(name), id); });
EM_JS(int, JsMenuOpen, (), { return TavrinPage.menuOpen(); });
EM_JS(void, JsClearMenu, (), { TavrinPage.clearMenu(); });
// The text must be valid JSON, since JSON.parse throws on anything else.
EM_JS(void, JsShowBindings, (const char* keys), { TavrinKeys.bindings(JSON.parse(UTF8ToString(keys))); });
EM_JS(void, JsSetClientSize, (int width, int height), { TavrinPage.setClientSize(width, height); });
EM_JS(void, JsSetCursorHidden, (int hidden), { TavrinPage.setCursorHidden(hidden !== 0); });
EM_JS(void, JsShowMessage, (const char* text, int canQuit), { TavrinPage.showMessage(UTF8ToString(text), canQuit !== 0); });
EM_JS(void, JsWindowClosed, (), { TavrinPage.windowClosed(); });
// The rest of main runs in the same turn of the browser's loop: a task queued now comes after it.
EM_JS(void, JsRunEnded, (), { setTimeout(() => TavrinPage.runEnded(), 0); });
EM_JS(int, JsCanDraw, (), { return TavrinPage.canDraw(); });
EM_JS(int, JsHasFocus, (const char* selector),
      { return document.activeElement === document.querySelector(UTF8ToString(selector)); });
// A slot with no gamepad gives null or undefined, which counts as no vibration, as does a browser
// without getGamepads.
EM_JS(int, JsPadVibrates, (int index), {
    const pad = navigator.getGamepads ? navigator.getGamepads()[index] : null;
    return pad && pad.vibrationActuator ? 1 : 0;
});
EM_JS(int, JsSeen, (), { return document.visibilityState === 'visible' ? 1 : 0; });
// Button 9 is Start only in the standard mapping, so a pad with any other mapping is passed over.
// Empty slots are null and are skipped too.
EM_JS(int, JsControllerStartHeld, (), {
    const pads = navigator.getGamepads ? Array.from(navigator.getGamepads()) : [];
    return pads.some((pad) => pad && pad.mapping === 'standard' && pad.buttons.length > 9 && pad.buttons[9].pressed) ? 1 : 0;
});
EM_JS(void, JsShowGameChoice, (int speed, int pauseWhenUnfocused), { TavrinGameChoice.show(speed, pauseWhenUnfocused !== 0); });
EM_JS(void, JsKeepSettings, (), { TavrinGameSettings.keep(); });
EM_JS(void, JsSetOverlay, (const char* text), { TavrinPage.setOverlay(UTF8ToString(text)); });
// The array is a view of the program's memory, not a copy, so rgba must stay valid throughout the
// call. Rows are packed without padding: 640 x 480 takes 1,228,800 bytes. Both sizes must be above
// zero, or ImageData throws.
EM_JS(void, JsPresent, (const unsigned char* rgba, int width, int height, int left, int top), {
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    TavrinPage.present(new ImageData(pixels, width, height), left, top);
});

}  // namespace

double NextAnimationFrame() { return JsNextAnimationFrame(); }
void SetCaption(const std::string& caption) { JsSetCaption(caption.c_str()); }
int AddMenu(const std::string& caption, const std::string& name) { return JsAddMenu(caption.c_str(), name.c_str()); }
void AddMenuItem(int menu, const std::string& caption, const std::string& name, int id)
{
    JsAddMenuItem(menu, caption.c_str(), name.c_str(), id);
}
bool MenuOpen() { return JsMenuOpen() != 0; }
void ClearMenu() { JsClearMenu(); }
void ShowBindings(const std::string& keys) { JsShowBindings(keys.c_str()); }
void SetClientSize(int width, int height) { JsSetClientSize(width, height); }
void SetCursorHidden(bool hidden) { JsSetCursorHidden(hidden ? 1 : 0); }
// The 0 leaves out the quit choice that AskMessage offers with its 1.
void ShowMessage(const std::string& text) { JsShowMessage(text.c_str(), 0); }
void AskMessage(const std::string& text) { JsShowMessage(text.c_str(), 1); }
void WindowClosed() { JsWindowClosed(); }
void RunEnded() { JsRunEnded(); }
bool CanDraw() { return JsCanDraw() != 0; }
bool HasFocus(const char* selector) { return JsHasFocus(selector) != 0; }
bool PadVibrates(int index) { return JsPadVibrates(index) != 0; }
bool Seen() { return JsSeen() != 0; }
bool ControllerStartHeld() { return JsControllerStartHeld() != 0; }
void ShowGameChoice(int speed, bool pauseWhenUnfocused) { JsShowGameChoice(speed, pauseWhenUnfocused ? 1 : 0); }
void KeepSettings() { JsKeepSettings(); }
void SetOverlay(const std::string& text) { JsSetOverlay(text.c_str()); }
void Present(const unsigned char* rgba, int width, int height, int left, int top) { JsPresent(rgba, width, height, left, top); }

}  // namespace platform::web::page
