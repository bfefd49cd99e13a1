#pragma once

#include <functional>
#include <vector>

#include "platform/app.h"
#include "platform/backends/win32/win32_handles.h"

namespace platform::win32 {

// The window's native menu bar, built from the platform's menu items. Each item with a click
// handler gets a command number of its own.
class Win32Menu {
public:
    Win32Menu() = default;
    ~Win32Menu();
    Win32Menu(const Win32Menu&) = delete;
    Win32Menu& operator=(const Win32Menu&) = delete;

    // Replaces the bar; the old one is destroyed, so it must no longer be on a window.
    void Build(const std::vector<MenuItem>& items);
    MenuHandle Bar() const { return bar_; }
    // The click handler of a command; null when the number is not one of this bar's.
    const std::function<void()>* Command(unsigned id) const;

private:
    void Append(MenuHandle menu, const MenuItem& item);

    MenuHandle bar_ = nullptr;
    std::vector<std::function<void()>> commands_;  // command n is commands_[n - FirstCommand]
};

}  // namespace platform::win32
