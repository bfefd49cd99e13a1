#pragma once

// The page's keys dialog (page/keys.js), the window's: opened over it, it asks the program for
// what it shows (tavrin_web_keys_state) and calls tavrin_web_keys_* for each change the player
// makes, which go to the keys dialog the window shows (WebWindow::KeysDialogShown).
namespace platform::web {

void OpenPageKeysDialog();
// The dialog taken away without a word to the program (its run ends).
void ClosePageKeysDialog();

}  // namespace platform::web
