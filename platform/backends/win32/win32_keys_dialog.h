#pragma once

#include "platform/keys_dialog.h"
#include "platform/backends/win32/win32_handles.h"

namespace platform::win32 {

// Shows the keys dialog, a window of the system's controls over owner, and returns once it is
// closed (閉じる, 取り消し, Escape, its close button, or the owner closing). The game's loop does
// not run meanwhile, so the game stands still. "キーを追加" takes the next key pressed.
void RunKeysDialog(WindowHandle owner, KeysDialog& dialog);

}  // namespace platform::win32
