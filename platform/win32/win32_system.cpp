/*
 * Answers System's clock, sleep, timer and key-state calls with the Win32 functions of the same
 * names. The leading :: is needed in each body, because the bare name would find the method
 * itself.
 */
#include "platform/win32/win32_system.h"

#include <windows.h>
#include <mmsystem.h>

namespace platform::win32 {

void Win32System::QueryPerformanceFrequency(std::int64_t& frequency)
{
    LARGE_INTEGER value{};
    ::QueryPerformanceFrequency(&value);
    frequency = value.QuadPart;
}

void Win32System::QueryPerformanceCounter(std::int64_t& count)
{
    LARGE_INTEGER value{};
    ::QueryPerformanceCounter(&value);
    count = value.QuadPart;
}

void Win32System::Sleep(std::uint32_t milliseconds) { ::Sleep(milliseconds); }

// Windows expects each call to be matched by a timeEndPeriod with the same value.
void Win32System::timeBeginPeriod(std::uint32_t milliseconds) { ::timeBeginPeriod(milliseconds); }

void Win32System::timeEndPeriod(std::uint32_t milliseconds) { ::timeEndPeriod(milliseconds); }

std::int16_t Win32System::GetKeyState(int virtualKey) { return ::GetKeyState(virtualKey); }

}  // namespace platform::win32
