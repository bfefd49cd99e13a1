/*
 * Turns window calls into requests to the page and keeps the menu's click handlers, which the page
 * names only by number.
 */
#include "platform/backends/web/web_window.h"

#include "platform/backends/web/web_page.h"

namespace platform::web {

void WebWindow::SetCaption(const std::string& caption) { page::SetCaption(caption); }

void WebWindow::SetMenu(const std::vector<MenuItem>& menu)
{
    for (const MenuItem& top : menu) {
        const int index = page::AddMenu(top.Caption, top.Name);
        for (const MenuItem& item : top.Items) {
            // The id is the index the handler is about to get, so the item is added before the
            // push. Ids run on across menus: after a first menu of three items, the second starts
            // at 3.
            page::AddMenuItem(index, item.Caption, item.Name, static_cast<int>(handlers_.size()));
            handlers_.push_back(item.OnClick);
        }
    }
}

void WebWindow::SetClientWidth(int width) { Resize(width, ClientHeight()); }
void WebWindow::SetClientHeight(int height) { Resize(ClientWidth(), height); }

void WebWindow::SetCursor(int cursor) { page::SetCursorHidden(cursor == -1); }

void WebWindow::Close()
{
    // A second close does nothing, so the page hears of it once.
    if (closed_) return;
    closed_ = true;
    page::WindowClosed();
}

// The page reports the size the game set too; that is no change.
void WebWindow::FrameResized(int width, int height) { TakeClientSize(width, height); }

std::function<void()> WebWindow::MenuHandler(int id) const
{
    if (id < 0 || id >= static_cast<int>(handlers_.size())) return {};
    return handlers_[id];
}

void WebWindow::Resize(int width, int height)
{
    page::SetClientSize(width, height);
    TakeClientSize(width, height);
}

}  // namespace platform::web
