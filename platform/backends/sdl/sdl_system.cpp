/*
 * Answers questions about time, held keys and the program's folder with SDL calls. A key query
 * goes through ScancodeOf to a place in SDL's keyboard array, which changes only as events are
 * pumped, so a loop that polls without pumping sees the same keys for ever. Nothing is kept
 * between calls.
 */
#include "platform/backends/sdl/sdl_system.h"

#include <string>
#include <thread>

#include "platform/devices/key_names.h"

namespace platform::sdl {

SDL_Scancode ScancodeOf(int virtualKey)
{
    switch (virtualKey) {
    case VK_LEFT: return SDL_SCANCODE_LEFT;
    case VK_UP: return SDL_SCANCODE_UP;
    case VK_RIGHT: return SDL_SCANCODE_RIGHT;
    case VK_DOWN: return SDL_SCANCODE_DOWN;
    case VK_BACK: return SDL_SCANCODE_BACKSPACE;
    case VK_TAB: return SDL_SCANCODE_TAB;
    case VK_RETURN: return SDL_SCANCODE_RETURN;
    case VK_SPACE: return SDL_SCANCODE_SPACE;
    case VK_PRIOR: return SDL_SCANCODE_PAGEUP;
    case VK_NEXT: return SDL_SCANCODE_PAGEDOWN;
    case VK_END: return SDL_SCANCODE_END;
    case VK_HOME: return SDL_SCANCODE_HOME;
    case VK_INSERT: return SDL_SCANCODE_INSERT;
    case VK_DELETE: return SDL_SCANCODE_DELETE;
    case VK_LSHIFT: return SDL_SCANCODE_LSHIFT;
    case VK_RSHIFT: return SDL_SCANCODE_RSHIFT;
    case VK_LCONTROL: return SDL_SCANCODE_LCTRL;
    case VK_RCONTROL: return SDL_SCANCODE_RCTRL;
    case VK_NUMPAD0: return SDL_SCANCODE_KP_0;
    default: break;
    }
    // The offset carries over: 'C' is 'A' + 2, so it asks for SDLK_a + 2, the key that types c. A
    // layout without that letter gives SDL_SCANCODE_UNKNOWN.
    if (virtualKey >= 'A' && virtualKey <= 'Z') return SDL_GetScancodeFromKey(SDLK_a + (virtualKey - 'A'));
    // The digit row by its place, as Windows has it (some layouts type the digits with Shift); SDL
    // numbers the row and the keypad 1 to 9, then 0.
    if (virtualKey == '0') return SDL_SCANCODE_0;
    if (virtualKey >= '1' && virtualKey <= '9') return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (virtualKey - '1'));
    // VK_NUMPAD0 itself was answered in the switch, as SDL puts the keypad's 0 after its 9.
    // VK_NUMPAD0 + 3 gives SDL_SCANCODE_KP_1 + 2, the keypad's 3.
    if (virtualKey > VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9)
        return static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + (virtualKey - VK_NUMPAD0 - 1));
    return SDL_SCANCODE_UNKNOWN;
}

void SdlSystem::QueryPerformanceFrequency(std::int64_t& frequency)
{
    frequency = static_cast<std::int64_t>(SDL_GetPerformanceFrequency());
}

void SdlSystem::QueryPerformanceCounter(std::int64_t& count)
{
    count = static_cast<std::int64_t>(SDL_GetPerformanceCounter());
}

void SdlSystem::Sleep(std::uint32_t milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        SDL_Delay(milliseconds);
}

std::int16_t SdlSystem::GetKeyState(int virtualKey)
{
    const SDL_Scancode key = ScancodeOf(virtualKey);
    if (key == SDL_SCANCODE_UNKNOWN) return 0;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    // Down is the top bit alone, which makes the result negative; the low toggle bit is never set.
    return key < count && state[key] ? static_cast<std::int16_t>(0x8000) : std::int16_t{0};
}

std::string SdlSystem::ProgramFolder()
{
    // SDL allocates the path, so it is copied and then freed with SDL_free. It ends with a
    // separator, which the "." fallback lacks.
    char* path = SDL_GetBasePath();
    if (path == nullptr) return ".";
    std::string folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace platform::sdl
