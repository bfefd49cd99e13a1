/*
 * Forwards the clock, sleep, timer resolution and key state requests to the Windows calls of the
 * same names, and finds the program's folder. The :: prefix picks the system's function; without
 * it the name would find the method itself.
 */
#include "platform/backends/win32/win32_system.h"

#include "platform/backends/win32/win32_text.h"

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

void Win32System::timeBeginPeriod(std::uint32_t milliseconds) { ::timeBeginPeriod(milliseconds); }

void Win32System::timeEndPeriod(std::uint32_t milliseconds) { ::timeEndPeriod(milliseconds); }

std::int16_t Win32System::GetKeyState(int virtualKey) { return ::GetKeyState(virtualKey); }

std::string Win32System::ProgramFolder()
{
    // Long paths come back cut at the buffer's end: grow it until the whole path fits.
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return ".";
        // A cut path returns the buffer's full size, a whole one its length without the
        // terminator: with room for 260, a result of 259 fits, while 260 means cut and a retry
        // with 520.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    // The slash itself is dropped: C:\Games\a.exe gives C:\Games.
    return Narrow(slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash));
}

std::string Win32System::ToSystemText(const std::string& utf8) { return ToAnsi(utf8); }

}  // namespace platform::win32
