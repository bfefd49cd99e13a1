#pragma once

#include "platform/dinput.h"

namespace platform::win32 {

// The platform's device API on the system's DirectInput 8: every call goes to the real object,
// and its result comes back unchanged. What differs between the two is translated here: the
// platform's GUIDs and predefined formats name the system's, enumerated product names turn from
// the ANSI code page into UTF-8, and the owner window is the system window's handle.
class Win32DirectInput : public dinput::DirectInput {
public:
    dinput::HRESULT DirectInput8Create(dinput::DWORD version, dinput::REFGUID iid,
                                       dinput::IDirectInput8** input) override;
};

}  // namespace platform::win32
