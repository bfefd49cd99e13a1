/*
 * Serves DirectInput 8's creation and enumeration calls from SDL's joystick and game controller
 * subsystems. SdlDirectInput holds the subsystems for its lifetime and hands out Input objects,
 * which in turn make the keyboard, mouse and pad devices. Each Input works on the claimed list of
 * the SdlDirectInput that made it, by reference, so it must not outlive its maker.
 */
#include "platform/sdl/dinput_sdl.h"

#include <string>

#include "platform/error.h"
#include "platform/sdl/dinput_sdl_devices.h"

namespace platform::sdl {

using namespace dinput;

constexpr Uint32 Subsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;

SdlDirectInput::SdlDirectInput()
{
    if (SDL_InitSubSystem(Subsystems) != 0)
        throw Error(std::string("ゲームコントローラーを使えません: ") + SDL_GetError());
}

SdlDirectInput::~SdlDirectInput() { SDL_QuitSubSystem(Subsystems); }

class SdlDirectInput::Input : public IDirectInput8 {
public:
    explicit Input(std::vector<SDL_JoystickID>& claimed) : claimed_(claimed) {}

    // There is no reference count: the first Release frees the object, and the pointer is dead
    // afterwards.
    DWORD Release() override
    {
        delete this;
        return 0;
    }

    HRESULT CreateDevice(REFGUID instance, IDirectInputDevice8** device) override
    {
        if (device == nullptr) return DIERR_INVALIDPARAM;
        *device = nullptr;
        if (instance == GUID_SysKeyboard) {
            *device = new SdlKeyboard();
            return DI_OK;
        }
        if (instance == GUID_SysMouse) {
            *device = new SdlMouse();
            return DI_OK;
        }
        // A pad that is listed but cannot be opened gives DIERR_GENERIC; a GUID that matches
        // nothing gives DIERR_DEVICENOTREG.
        for (const SdlPadInfo& pad : AttachedPads()) {
            if (pad.Instance != instance) continue;
            *device = SdlPad::Open(pad, claimed_);
            return *device ? DI_OK : DIERR_GENERIC;
        }
        return DIERR_DEVICENOTREG;
    }

    HRESULT EnumDevices(DWORD deviceClass, LPDIENUMDEVICESCALLBACK callback, void* context, DWORD flags) override
    {
        if (callback == nullptr || deviceClass != DI8DEVCLASS_GAMECTRL
            || (flags & ~(DIEDFL_ATTACHEDONLY | DIEDFL_FORCEFEEDBACK)) != 0)
            return DIERR_INVALIDPARAM;
        for (const SdlPadInfo& pad : AttachedPads()) {
            if ((flags & DIEDFL_FORCEFEEDBACK) && !HasForceFeedback(pad.DeviceIndex)) continue;
            // The record lasts for one turn of the loop, so a callback that wants to keep it must
            // copy it.
            DIDEVICEINSTANCE record;
            FillInstance(record, pad.Instance, pad.Product, pad.Name);
            if (callback(&record, context) == DIENUM_STOP) break;
        }
        return DI_OK;
    }

private:
    std::vector<SDL_JoystickID>& claimed_;
};

HRESULT SdlDirectInput::DirectInput8Create(DWORD version, REFGUID iid, IDirectInput8** input)
{
    if (input == nullptr) return DIERR_INVALIDPARAM;
    *input = nullptr;
    if (version != DIRECTINPUT_VERSION || iid != IID_IDirectInput8A) return DIERR_INVALIDPARAM;
    *input = new Input(claimed_);
    return DI_OK;
}

}  // namespace platform::sdl
