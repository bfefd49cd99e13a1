/*
 * Keeps SDL's joystick and game-controller subsystems started for the object's lifetime and builds
 * device lists on them. A list takes a snapshot of the attached pads, then tests or opens one by
 * its position in that snapshot. Opened pads note their joystick ids in the one claimed_ vector
 * that the lists share by reference, so it has to outlive them.
 */
#include "platform/backends/sdl/dinput_sdl.h"

#include <string>

#include "platform/error.h"
#include "platform/backends/sdl/dinput_sdl_devices.h"

namespace platform::sdl {

using namespace dinput;

constexpr Uint32 Subsystems = SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;

SdlDirectInput::SdlDirectInput()
{
    if (SDL_InitSubSystem(Subsystems) != 0)
        throw Error(std::string("ゲームコントローラーを使えません: ") + SDL_GetError());
}

SdlDirectInput::~SdlDirectInput() { SDL_QuitSubSystem(Subsystems); }

class SdlDirectInput::Input : public DeviceList {
public:
    explicit Input(std::vector<SDL_JoystickID>& claimed) : claimed_(claimed) {}

private:
    Device* CreateKeyboard() override { return new SdlKeyboard(); }
    Device* CreateMouse() override { return new SdlMouse(); }
    std::vector<PadEntry> Pads() override
    {
        // PadForceFeedback and OpenPad index this snapshot, so a pad number belongs to the latest
        // Pads call.
        pads_ = AttachedPads();
        std::vector<PadEntry> entries;
        for (const SdlPadInfo& pad : pads_) entries.push_back({pad.Instance, pad.Product, pad.Name});
        return entries;
    }
    bool PadForceFeedback(std::size_t pad) override { return HasForceFeedback(pads_[pad].DeviceIndex); }
    Device* OpenPad(std::size_t pad) override { return SdlPad::Open(pads_[pad], claimed_); }

    std::vector<SDL_JoystickID>& claimed_;
    std::vector<SdlPadInfo> pads_;
};

HRESULT SdlDirectInput::DirectInput8Create(DWORD version, REFGUID iid, IDirectInput8** input)
{
    return CreateDeviceList(version, iid, input, [this] { return new Input(claimed_); });
}

}  // namespace platform::sdl
