#pragma once

#include <SDL.h>

#include "platform/system.h"

namespace platform::sdl {

// The keyboard key that answers for a virtual key: arrows and the other keys of KeyNames by their
// place, letters by the key that types them in the user's layout.
// SDL_SCANCODE_UNKNOWN for any other code.
SDL_Scancode ScancodeOf(int virtualKey);

class SdlSystem : public System {
public:
    void QueryPerformanceFrequency(std::int64_t& frequency) override;
    void QueryPerformanceCounter(std::int64_t& count) override;
    void Sleep(std::uint32_t milliseconds) override;
    // Linux sleeps are already as fine as a millisecond: there is no timer period to change.
    void timeBeginPeriod(std::uint32_t) override {}
    void timeEndPeriod(std::uint32_t) override {}
    // Reads SDL's keyboard state, which the message loop keeps up to date.
    std::int16_t GetKeyState(int virtualKey) override;
    std::string ProgramFolder() override;
};

}  // namespace platform::sdl
