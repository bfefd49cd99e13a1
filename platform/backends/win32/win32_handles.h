#pragma once

// The Windows handle types as windows.h declares them, so that the backend's headers need not
// bring in windows.h and its macros (which would clash with the platform layer's own names).
struct HWND__;
struct HMENU__;
struct HDC__;

namespace platform::win32 {

using WindowHandle = HWND__*;
using MenuHandle = HMENU__*;
using DeviceContext = HDC__*;

}  // namespace platform::win32
