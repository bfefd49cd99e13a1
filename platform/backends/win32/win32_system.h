/*
 * Declares the Windows implementation of the System interface, which adds no fields of its own and
 * leaves the state to the system.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/system.h"

namespace platform::win32 {

// The system's own clock, sleep, timer resolution and key state.
class Win32System : public System {
public:
    void QueryPerformanceFrequency(std::int64_t& frequency) override;
    void QueryPerformanceCounter(std::int64_t& count) override;
    void Sleep(std::uint32_t milliseconds) override;
    void timeBeginPeriod(std::uint32_t milliseconds) override;
    void timeEndPeriod(std::uint32_t milliseconds) override;
    std::int16_t GetKeyState(int virtualKey) override;
    // UTF-8, without the slash before the file name; a dot when the system gives no path.
    std::string ProgramFolder() override;
    std::string ToSystemText(const std::string& utf8) override;
};

}  // namespace platform::win32
