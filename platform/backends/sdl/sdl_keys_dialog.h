#pragma once

#include <cstddef>
#include <optional>

#include <SDL.h>

#include "platform/keys_dialog.h"

namespace platform::sdl {

// The keys dialog as an ImGui window in the middle of the game's window. The mouse works on its
// buttons; the keyboard alone does everything too: Up and Down choose an action, Enter waits for
// the key to add to it (Escape gives up waiting), Delete takes its first key away, Left and Right
// slow down and speed up, Page Down and Page Up make the sound quieter and louder, Home goes back
// to the defaults, F1 closes it as it is and Escape cancels it.
class SdlKeysDialog {
public:
    void Show(KeysDialog* dialog);
    bool Open() const { return dialog_ != nullptr; }
    // Draws it into the ImGui frame that is being built.
    void Draw();
    // A key pressed while it is open: every key is its own then.
    void Key(const SDL_KeyboardEvent& key);

private:
    void DrawContent();
    void Close(bool cancelled);

    KeysDialog* dialog_ = nullptr;
    std::size_t selected_ = 0;
    std::optional<std::size_t> waiting_;  // the action the next key goes to
};

}  // namespace platform::sdl
