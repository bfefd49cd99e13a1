/*
 * Turns a tree of menu items into a native menu bar and finds the click handler for a command
 * number. Build and the recursive Append fill the bar and commands_ together, so a number is good
 * only for the bar it was built with.
 */
#include "platform/backends/win32/win32_menu.h"

#include "platform/error.h"
#include "platform/backends/win32/win32_text.h"

#include <windows.h>

namespace platform::win32 {

namespace {

// Command numbers start above 0, which a menu message never carries for a real item.
constexpr unsigned FirstCommand = 1;

}  // namespace

Win32Menu::~Win32Menu()
{
    if (bar_ != nullptr) DestroyMenu(bar_);
}

void Win32Menu::Build(const std::vector<MenuItem>& items)
{
    if (bar_ != nullptr) DestroyMenu(bar_);
    commands_.clear();
    bar_ = CreateMenu();
    if (bar_ == nullptr) throw Error("メニューを作れません");
    for (const MenuItem& item : items) Append(bar_, item);
}

const std::function<void()>* Win32Menu::Command(unsigned id) const
{
    // With three commands, 1 to 3 are valid and 3 gives commands_[2]. The pointer leads into
    // commands_, so the next Build invalidates it.
    if (id < FirstCommand || id - FirstCommand >= commands_.size()) return nullptr;
    return &commands_[id - FirstCommand];
}

void Win32Menu::Append(MenuHandle menu, const MenuItem& item)
{
    const std::wstring caption = Widen(item.Caption);
    if (!item.Items.empty()) {
        HMENU popup = CreatePopupMenu();
        if (popup == nullptr) throw Error("メニューを作れません");
        for (const MenuItem& child : item.Items) Append(popup, child);
        // Once attached, the popup belongs to its parent: destroying the bar frees it too.
        AppendMenuW(menu, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(popup), caption.c_str());
        return;
    }
    commands_.push_back(item.OnClick);
    const UINT_PTR id = FirstCommand + commands_.size() - 1;
    AppendMenuW(menu, MF_STRING, id, caption.c_str());
}

}  // namespace platform::win32
