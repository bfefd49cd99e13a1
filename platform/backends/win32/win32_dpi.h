#pragma once

#include "platform/backends/win32/win32_handles.h"

namespace platform::win32 {

// The DPI at which Windows shows everything at 100 %.
constexpr unsigned StandardDpi = 96;

// The whole factor by which the window shows the game's pixels at a DPI: 1 up to 199 % (the
// scene stays sharp, only smaller than the system's scale asks), 2 from 200 %, 3 from 300 %.
int WholeScale(unsigned dpi);

// The DPI of the window's monitor where Windows has it per monitor (Windows 10 1607 and later),
// else the system's.
unsigned WindowDpi(WindowHandle window);

}  // namespace platform::win32
