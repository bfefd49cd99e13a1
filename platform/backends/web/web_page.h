#pragma once

#include <string>

// What the backend asks of the page around the scene (tavrin-page.js): the drawn window's
// caption, menu bar, scene frame, message area and canvas, and the end of a run.
namespace platform::web::page {

// The caption of the window drawn on the page; the tab keeps the page's own title.
void SetCaption(const std::string& caption);
// Waits for the browser's next animation frame and returns its time stamp in milliseconds.
double NextAnimationFrame();
// A menu of the bar; returns its number.
int AddMenu(const std::string& caption, const std::string& name);
// An item of a menu; a click on it calls tavrin_web_menu_click(id).
void AddMenuItem(int menu, const std::string& caption, const std::string& name, int id);
bool MenuOpen();
// The menu bar emptied, for the menus set anew.
void ClearMenu();
// The game's keys as they are now (KeysText), for the touch controls and the keys table.
void ShowBindings(const std::string& keys);
void SetClientSize(int width, int height);
void SetCursorHidden(bool hidden);
// Shows an error over the scene; its OK button calls tavrin_web_message_closed() once the
// picture files are fetched again.
void ShowMessage(const std::string& text);
// The same with the buttons 再試行 (as OK, and Return) and 終了 (Escape too), which calls
// tavrin_web_message_quit().
void AskMessage(const std::string& text);
// The main window has closed: the page says the game has ended, unless it closed it itself to
// start the game anew.
void WindowClosed();
// The message loop has returned: once the program's main has returned too, the page may start
// it again.
void RunEnded();
bool CanDraw();
// Whether the element the CSS selector names has the focus.
bool HasFocus(const char* selector);
// Whether the browser's gamepad in that slot has a vibration actuator.
bool PadVibrates(int index);
// Whether the page is seen (its tab shown, its window not minimised).
bool Seen();
// Whether a gamepad in the browser's standard mapping holds its Start button down.
bool ControllerStartHeld();
// The game's speed in percent and whether it pauses without the focus, in the page's settings;
// the player's choice there calls tavrin_web_choose(percent, pauseWhenUnfocused).
void ShowGameChoice(int speed, bool pauseWhenUnfocused);
// The program may have written its settings file: the page keeps it for the next visit
// (page/game-settings.js).
void KeepSettings();
// The program's text over the scene, its lines broken at '\n'; empty hides it.
void SetOverlay(const std::string& text);
// Shows width x height RGBA pixels with their top-left corner at (left, top) of the scene.
void Present(const unsigned char* rgba, int width, int height, int left, int top);

}  // namespace platform::web::page
