#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include <emscripten/html5.h>

#include "platform/program_layer.h"

namespace platform::web {

// The keyboard and the mouse as the scene's element on the page sees them: keys by position,
// taken from the browser only while the scene has the focus (so the arrows do not scroll the
// page), mouse motion and buttons over the scene. Losing the focus lets every key go. The page's
// on-screen controls hold keys of their own beside the keyboard's: the game reads either. The
// program's keys (the pause, F5, ...) are reported as they are pressed, and the browser does
// nothing of its own with them (F5 would reload the page, F3 search it).
class WebInput {
public:
    // Listens on the element the CSS selector names.
    explicit WebInput(const char* target);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Raised when one of the program's keys is pressed over the scene (repeat: held and repeated).
    std::function<void(ProgramKey key, bool repeat)> OnProgramKey;

    bool KeyDown(std::uint8_t scanCode) const { return keys_[scanCode] || touched_[scanCode]; }
    // A key an on-screen control holds or lets go; the focus has no say over it.
    void SetTouched(std::uint8_t scanCode, bool down) { touched_[scanCode] = down; }
    bool Focused() const { return focused_; }
    // The mouse's motion since the last call, and its buttons (bit 0 left, 1 right, 2 middle,
    // 3 and 4 the side buttons).
    void TakeMouse(int& dx, int& dy, int& buttons);

private:
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* event, void* self);

    const char* target_;
    std::array<bool, 256> keys_{};
    std::array<bool, 256> touched_{};
    bool focused_ = false;
    int dx_ = 0;
    int dy_ = 0;
    int buttons_ = 0;
};

}  // namespace platform::web
