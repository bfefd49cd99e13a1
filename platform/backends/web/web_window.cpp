/*
 * Turns the window's calls into requests to the page and takes the page's events back. The menu
 * handlers, the dialog shown and the closed flag are held here, while the page does the drawing.
 * Clicks return as ids that MenuHandler resolves, and sizes from either side end in
 * TakeClientSize.
 */
#include "platform/backends/web/web_window.h"

#include "platform/backends/web/keys_text.h"
#include "platform/backends/web/web_keys_dialog.h"
#include "platform/backends/web/web_page.h"
#include "toolbox/text/escaped_text.h"

namespace platform::web {

void WebWindow::SetCaption(const std::string& caption) { page::SetCaption(caption); }

void WebWindow::SetMenu(const std::vector<MenuItem>& menu)
{
    // Kept without the program's items, so a rebuild from AddMenuItem does not add them twice.
    gameMenu_ = menu;
    page::ClearMenu();
    handlers_.clear();
    for (const MenuItem& top : WithProgramItems(menu, programItems_)) {
        const int index = page::AddMenu(top.Caption, top.Name);
        for (const MenuItem& item : top.Items) {
            // The id is the handler's index across all menus: after a first menu of three items,
            // the second menu starts at 3. It must be read before the push_back.
            page::AddMenuItem(index, item.Caption, item.Name, static_cast<int>(handlers_.size()));
            handlers_.push_back(item.OnClick);
        }
    }
}

void WebWindow::AddMenuItem(const std::string& menu, MenuItem item)
{
    programItems_.emplace_back(menu, std::move(item));
    if (!gameMenu_.empty()) SetMenu(gameMenu_);
}

bool WebWindow::ShowKeysDialog(KeysDialog* dialog)
{
    // Set before the page opens its dialog, whose calls look it up; the pointer is not owned.
    dialog_ = dialog;
    if (dialog_ != nullptr)
        OpenPageKeysDialog();
    else
        ClosePageKeysDialog();
    return true;
}

void WebWindow::ShowBindings(const KeysDialog& keys) { page::ShowBindings(KeysText(keys)); }

void WebWindow::CloseKeysDialog(bool cancelled)
{
    KeysDialog* dialog = dialog_;
    // Cleared before Close runs, so a dialog shown from within Close would not be wiped
    // afterwards.
    dialog_ = nullptr;
    if (dialog != nullptr) dialog->Close(cancelled);
}

void WebWindow::SetClientWidth(int width) { Resize(width, ClientHeight()); }
void WebWindow::SetClientHeight(int height) { Resize(ClientWidth(), height); }

void WebWindow::SetCursor(int cursor) { page::SetCursorHidden(cursor == -1); }

void WebWindow::Close()
{
    if (closed_) return;
    closed_ = true;
    page::WindowClosed();
}

bool WebWindow::Focused() const { return input_.Focused() && page::Seen(); }

void WebWindow::ProgramKeyPressed(ProgramKey key, bool repeat)
{
    if (KeyDown(key, repeat)) page::KeepSettings();
}

void WebWindow::ShowGameChoice(const GameChoice& choice) { page::ShowGameChoice(choice.Speed, choice.PauseWhenUnfocused); }

void WebWindow::WatchControllerStart()
{
    const bool held = page::ControllerStartHeld();
    // An empty startHeld_ does not equal false, so looks of held, held, up, held report only the
    // fourth.
    if (held && startHeld_ == false) KeyDown(ProgramKey::ControllerStart, false);
    startHeld_ = held;
}

// Each line as a message shows it: a control character in the program's text shows as itself
// escaped rather than acting on the page.
void WebWindow::OverlayChanged() { page::SetOverlay(toolbox::EscapedLines(Overlay())); }

// The page reports the size the game set too; that is no change.
void WebWindow::FrameResized(int width, int height) { TakeClientSize(width, height); }

std::function<void()> WebWindow::MenuHandler(int id) const
{
    if (id < 0 || id >= static_cast<int>(handlers_.size())) return {};
    // Returned as a copy, so a handler that sets the menu anew does not destroy itself while
    // running.
    return handlers_[id];
}

void WebWindow::Resize(int width, int height)
{
    page::SetClientSize(width, height);
    TakeClientSize(width, height);
}

}  // namespace platform::web
