/*
 * Lists the attached joysticks, opens them as devices and turns their SDL state into the flat
 * value array of the device layer. A pad is opened through Open, registers its joystick id in the
 * shared claimed_ list through Take, and gives it back in Close. Read fails once the joystick is
 * detached; Reattach then searches for an equal, unclaimed one and takes it over. The value layout
 * is fixed when the pad is constructed, so a replacement has to be of the same kind.
 */
#include <algorithm>
#include <cstring>

#include "platform/backends/sdl/dinput_sdl_devices.h"

namespace platform::sdl {

using namespace dinput;

namespace {

constexpr int ControllerAxes = 6;
// A button's place here is its place in the values: entry 0 lands at index 6, right after the
// axes, and entry 9 at index 15.
constexpr SDL_GameControllerButton ControllerButtons[] = {
    SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,         SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,      SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
};
constexpr int ControllerButtonCount = static_cast<int>(std::size(ControllerButtons));

// Copies the 16 bytes field by field, then adds ordinal to Data3 so that equal controllers get
// different GUIDs; ordinal 0 leaves SDL's bytes unchanged.
GUID ToGuid(const SDL_JoystickGUID& sdl, std::uint16_t ordinal)
{
    GUID guid{};
    std::memcpy(&guid.Data1, sdl.data, 4);
    std::memcpy(&guid.Data2, sdl.data + 4, 2);
    std::memcpy(&guid.Data3, sdl.data + 6, 2);
    std::memcpy(guid.Data4, sdl.data + 8, 8);
    guid.Data3 = static_cast<std::uint16_t>(guid.Data3 + ordinal);
    return guid;
}

// A missing name compares as the empty string, just as AttachedPads stores it, so nameless
// joysticks can still match by GUID.
bool SameModel(const SDL_JoystickGUID& guid, const std::string& name, int deviceIndex)
{
    const SDL_JoystickGUID other = SDL_JoystickGetDeviceGUID(deviceIndex);
    const char* otherName = SDL_JoystickNameForIndex(deviceIndex);
    return std::memcmp(guid.data, other.data, sizeof guid.data) == 0 && name == (otherName ? otherName : "");
}

// Hundredths of degrees clockwise from north.
DWORD PovOf(Uint8 hat)
{
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    // Centred, and also impossible pairs such as up with down, which ReadController can build from
    // separate d-pad buttons.
    default: return POV_CENTERED;
    }
}

// A d-pad direction overrides the stick on its axis.
std::int32_t Folded(std::int32_t stick, bool negative, bool positive)
{
    // With a stick at 12000, the negative direction alone gives -32768; both directions at once
    // cancel out and leave 12000.
    if (negative && !positive) return -32768;
    if (positive && !negative) return 32767;
    return stick;
}

}  // namespace

std::vector<SdlPadInfo> AttachedPads()
{
    std::vector<SdlPadInfo> pads;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        const char* name = SDL_JoystickNameForIndex(index);
        SdlPadInfo pad{index, SDL_JoystickGetDeviceGUID(index), name ? name : "", SDL_IsGameController(index) == SDL_TRUE,
                       {}, {}};
        // Counts the equal pads already listed: of two identical controllers the first gets 0 and
        // the second 1. The number follows SDL's device order, so it can change when one of them
        // is unplugged.
        const auto ordinal = static_cast<std::uint16_t>(std::count_if(pads.begin(), pads.end(), [&](const SdlPadInfo& earlier) {
            return SameModel(pad.Guid, pad.Name, earlier.DeviceIndex);
        }));
        pad.Instance = ToGuid(pad.Guid, ordinal);
        // Without the ordinal, equal controllers share one product GUID.
        pad.Product = ToGuid(pad.Guid, 0);
        pads.push_back(pad);
    }
    return pads;
}

bool HasForceFeedback(int deviceIndex)
{
    // SDL counts opens of the same joystick, so this short open and close leaves a pad that is
    // already in use open.
    SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex);
    if (joystick == nullptr) return false;
    const bool result = SDL_JoystickHasRumble(joystick) == SDL_TRUE || SDL_JoystickIsHaptic(joystick) > 0;
    SDL_JoystickClose(joystick);
    return result;
}

SdlPad* SdlPad::Open(const SdlPadInfo& info, std::vector<SDL_JoystickID>& claimed)
{
    SDL_GameController* controller = info.IsController ? SDL_GameControllerOpen(info.DeviceIndex) : nullptr;
    SDL_Joystick* joystick = controller ? SDL_GameControllerGetJoystick(controller) : SDL_JoystickOpen(info.DeviceIndex);
    if (joystick == nullptr) return nullptr;
    // A controller has a fixed shape of 6 axes, 10 buttons and 1 hat, 17 values in all. For a raw
    // joystick SDL reports a failed count as a negative number, which becomes 0 here, and 10 axes
    // would be cut to 8.
    const Counts counts = controller ? Counts{ControllerAxes, ControllerButtonCount, 1}
                                     : Counts{std::clamp(SDL_JoystickNumAxes(joystick), 0, 8),
                                              std::max(SDL_JoystickNumButtons(joystick), 0),
                                              std::max(SDL_JoystickNumHats(joystick), 0)};
    return new SdlPad(info, counts, joystick, controller, claimed);
}

SdlPad::SdlPad(const SdlPadInfo& info, Counts counts, SDL_Joystick* joystick, SDL_GameController* controller,
               std::vector<SDL_JoystickID>& claimed)
    : Device(ControllerShape(counts.Axes, counts.Buttons, counts.Hats)),
      guid_(info.Guid),
      name_(info.Name),
      isController_(info.IsController),
      counts_(counts),
      claimed_(claimed)
{
    Take(joystick, controller);
}

SdlPad::~SdlPad() { Close(); }

// Expects an open joystick and nothing held by this pad; Reattach calls Close first for that
// reason.
void SdlPad::Take(SDL_Joystick* joystick, SDL_GameController* controller)
{
    joystick_ = joystick;
    controller_ = controller;
    claimed_.push_back(SDL_JoystickInstanceID(joystick));
}

void SdlPad::Close()
{
    if (joystick_ == nullptr) return;
    // The claim goes first, because the instance id can only be asked of a joystick that is still
    // open.
    const auto claim = std::find(claimed_.begin(), claimed_.end(), SDL_JoystickInstanceID(joystick_));
    if (claim != claimed_.end()) claimed_.erase(claim);
    // Closing the controller also releases the joystick it owns, so only one of the two is closed.
    if (controller_)
        SDL_GameControllerClose(controller_);
    else
        SDL_JoystickClose(joystick_);
    // Null marks the pad as empty, which makes a second Close, such as the destructor's after a
    // failed Reattach, do nothing.
    joystick_ = nullptr;
    controller_ = nullptr;
}

// The same model plugged in again, and not held by another device, takes this one's place.
HRESULT SdlPad::Reattach()
{
    if (SDL_JoystickGetAttached(joystick_)) return DI_OK;
    // Drops the dead joystick and its claim before the search. If nothing is found the pad stays
    // empty, and the next call searches again.
    Close();
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        // The kind must match too, since it decides how Read fills a layout that was sized at
        // construction.
        if (!SameModel(guid_, name_, index) || (SDL_IsGameController(index) == SDL_TRUE) != isController_) continue;
        // Skips a joystick another pad holds; with two identical controllers, both devices could
        // otherwise end up reading the same one.
        if (std::find(claimed_.begin(), claimed_.end(), SDL_JoystickGetDeviceInstanceID(index)) != claimed_.end())
            continue;
        SDL_GameController* controller = isController_ ? SDL_GameControllerOpen(index) : nullptr;
        SDL_Joystick* joystick = controller ? SDL_GameControllerGetJoystick(controller) : SDL_JoystickOpen(index);
        if (joystick == nullptr) continue;
        Take(joystick, controller);
        return DI_OK;
    }
    return DIERR_UNPLUGGED;
}

bool SdlPad::Read(DeviceValues& values)
{
    // joystick_ is null after a Reattach that found no replacement.
    if (joystick_ == nullptr || !SDL_JoystickGetAttached(joystick_)) return false;
    if (isController_)
        ReadController(values);
    else
        ReadJoystick(values);
    return true;
}

void SdlPad::ReadController(DeviceValues& values) const
{
    const auto button = [this](SDL_GameControllerButton which) { return SDL_GameControllerGetButton(controller_, which) != 0; };
    const auto axis = [this](SDL_GameControllerAxis which) { return SDL_GameControllerGetAxis(controller_, which); };
    const bool up = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    const bool down = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    const bool left = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    const bool right = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    values[0] = Folded(axis(SDL_CONTROLLER_AXIS_LEFTX), left, right);
    // SDL's vertical axis grows downwards, so up is the negative direction.
    values[1] = Folded(axis(SDL_CONTROLLER_AXIS_LEFTY), up, down);
    values[2] = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    values[3] = axis(SDL_CONTROLLER_AXIS_RIGHTX);
    values[4] = axis(SDL_CONTROLLER_AXIS_RIGHTY);
    values[5] = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    for (int n = 0; n < ControllerButtonCount; ++n) values[ControllerAxes + n] = button(ControllerButtons[n]) ? 0x80 : 0;
    const Uint8 hat = (up ? SDL_HAT_UP : 0) | (down ? SDL_HAT_DOWN : 0) | (left ? SDL_HAT_LEFT : 0) | (right ? SDL_HAT_RIGHT : 0);
    // Index 16, the last value: the d-pad shows here as a hat as well as in X and Y.
    values[ControllerAxes + ControllerButtonCount] = static_cast<std::int32_t>(PovOf(hat));
}

void SdlPad::ReadJoystick(DeviceValues& values) const
{
    // The shape's order: axes, buttons, hats.
    std::size_t at = 0;
    // The counts are those given to ControllerShape, so at stays within the layout: with 2 axes, 4
    // buttons and 1 hat, the buttons take indexes 2 to 5 and the hat 6.
    for (int n = 0; n < counts_.Axes; ++n) values[at++] = SDL_JoystickGetAxis(joystick_, n);
    for (int n = 0; n < counts_.Buttons; ++n) values[at++] = SDL_JoystickGetButton(joystick_, n) ? 0x80 : 0;
    for (int n = 0; n < counts_.Hats; ++n) values[at++] = static_cast<std::int32_t>(PovOf(SDL_JoystickGetHat(joystick_, n)));
}

}  // namespace platform::sdl
