#include "platform/backends/sdl/sdl_system.h"

#include <string>
#include <thread>

#include "platform/desktop.h"

namespace platform::sdl {

SDL_Scancode ScancodeOf(int virtualKey)
{
    switch (virtualKey) {
    case VK_LEFT: return SDL_SCANCODE_LEFT;
    case VK_UP: return SDL_SCANCODE_UP;
    case VK_RIGHT: return SDL_SCANCODE_RIGHT;
    case VK_DOWN: return SDL_SCANCODE_DOWN;
    default: break;
    }
    if (virtualKey >= 'A' && virtualKey <= 'Z') return SDL_GetScancodeFromKey(SDLK_a + (virtualKey - 'A'));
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
    return key < count && state[key] ? static_cast<std::int16_t>(0x8000) : std::int16_t{0};
}

std::string SdlSystem::ProgramFolder()
{
    char* path = SDL_GetBasePath();
    if (path == nullptr) return ".";
    std::string folder(path);
    SDL_free(path);
    return folder;
}

void SdlSystem::ShowFatalError(const std::string& text) { platform::ShowFatalError(text); }

}  // namespace platform::sdl
