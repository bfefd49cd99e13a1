#pragma once

#include <string>

#include "platform/keys_dialog.h"

namespace platform::web {

// What the page's keys dialog and touch controls show, as JSON: each action by its settings name
// with its keys (their settings names and the browser's KeyboardEvent.code of their place) and
// controller buttons (their numbers and places on a standard gamepad), the speed, the volume,
// and the last refusal in parts (null for none), which the page says in the visitor's language:
//   {"actions": [{"name": "fire", "keys": [{"name": "Z", "code": "KeyZ"}],
//     "buttons": [{"number": 0, "place": "south"}], "hasButtons": true}, ...], "speed": 100,
//    "volume": 80,
//    "refusal": {"why": "key-taken", "key": "X", "action": "jump"}}
std::string KeysText(const KeysDialog& keys);

}  // namespace platform::web
