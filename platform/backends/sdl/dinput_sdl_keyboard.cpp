#include <array>
#include <utility>

#include "platform/backends/sdl/dinput_sdl_devices.h"

namespace platform::sdl {

using namespace dinput;

namespace {

// Scan codes name key positions, as SDL's scancodes do: the keys the game's key tables use.
constexpr std::array<std::pair<std::uint8_t, SDL_Scancode>, 30> KeyPositions{{
    {DIK_ESCAPE, SDL_SCANCODE_ESCAPE}, {DIK_1, SDL_SCANCODE_1},        {DIK_2, SDL_SCANCODE_2},
    {DIK_3, SDL_SCANCODE_3},           {DIK_4, SDL_SCANCODE_4},        {DIK_5, SDL_SCANCODE_5},
    {DIK_6, SDL_SCANCODE_6},           {DIK_7, SDL_SCANCODE_7},        {DIK_8, SDL_SCANCODE_8},
    {DIK_9, SDL_SCANCODE_9},           {DIK_0, SDL_SCANCODE_0},        {DIK_A, SDL_SCANCODE_A},
    {DIK_S, SDL_SCANCODE_S},           {DIK_D, SDL_SCANCODE_D},        {DIK_Z, SDL_SCANCODE_Z},
    {DIK_X, SDL_SCANCODE_X},           {DIK_C, SDL_SCANCODE_C},        {DIK_SPACE, SDL_SCANCODE_SPACE},
    {DIK_NUMPAD7, SDL_SCANCODE_KP_7},  {DIK_NUMPAD8, SDL_SCANCODE_KP_8}, {DIK_NUMPAD9, SDL_SCANCODE_KP_9},
    {DIK_NUMPAD4, SDL_SCANCODE_KP_4},  {DIK_NUMPAD6, SDL_SCANCODE_KP_6}, {DIK_NUMPAD1, SDL_SCANCODE_KP_1},
    {DIK_NUMPAD2, SDL_SCANCODE_KP_2},  {DIK_NUMPAD3, SDL_SCANCODE_KP_3}, {DIK_UP, SDL_SCANCODE_UP},
    {DIK_LEFT, SDL_SCANCODE_LEFT},     {DIK_RIGHT, SDL_SCANCODE_RIGHT}, {DIK_DOWN, SDL_SCANCODE_DOWN},
}};

// The device's button order: left, right, middle, then the two side buttons.
constexpr std::array<Uint32, 5> MouseButtons{SDL_BUTTON_LMASK, SDL_BUTTON_RMASK, SDL_BUTTON_MMASK, SDL_BUTTON_X1MASK,
                                             SDL_BUTTON_X2MASK};

}  // namespace

bool WindowHasFocus(HWND window) { return window != nullptr && SDL_GetKeyboardFocus() == static_cast<SDL_Window*>(window); }

bool SdlKeyboard::Read(DeviceValues& values)
{
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    std::fill(values.begin(), values.end(), 0);
    for (const auto& [code, scancode] : KeyPositions)
        if (scancode < count && state[scancode]) values[code] = 0x80;
    return true;
}

// SDL keeps no wheel state between events, so the wheel axis reads no motion.
bool SdlMouse::Read(DeviceValues& values)
{
    int x = 0;
    int y = 0;
    const Uint32 buttons = SDL_GetRelativeMouseState(&x, &y);
    std::fill(values.begin(), values.end(), 0);
    values[0] = x;
    values[1] = y;
    for (std::size_t n = 0; n < MouseButtons.size(); ++n) values[3 + n] = (buttons & MouseButtons[n]) ? 0x80 : 0;
    return true;
}

}  // namespace platform::sdl
