#pragma once

#include <string>

// What the backend asks of the page around the scene (tavrin-page.js): its title, menu bar,
// scene frame, message area and canvas.
namespace platform::web::page {

void SetTitle(const std::string& title);
// Waits for the browser's next animation frame and returns its time stamp in milliseconds.
double NextAnimationFrame();
// A menu of the bar; returns its number.
int AddMenu(const std::string& caption, const std::string& name);
// An item of a menu; a click on it calls tavrin_web_menu_click(id).
void AddMenuItem(int menu, const std::string& caption, const std::string& name, int id);
bool MenuOpen();
void SetClientSize(int width, int height);
void SetCursorHidden(bool hidden);
// Shows an error over the scene; its OK button calls tavrin_web_message_closed() once the
// picture files are fetched again.
void ShowMessage(const std::string& text);
// The game has ended: the page says so and offers to start again.
void ShowEnded();
bool CanDraw();
// Whether the element the CSS selector names has the focus.
bool HasFocus(const char* selector);
// Whether the browser's gamepad in that slot has a vibration actuator.
bool PadVibrates(int index);
// Shows width x height RGBA pixels with their top-left corner at (left, top) of the scene.
void Present(const unsigned char* rgba, int width, int height, int left, int top);

}  // namespace platform::web::page
