#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The virtual-key codes, by the system's own names: the ones the game asks the key state for,
// and the others a player may give the game's keys to (platform/devices/key_names.h). Letters and
// digits are their characters' codes ('A' to 'Z', '0' to '9').
enum VirtualKey : int {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,  // Page Up
    VK_NEXT = 0x22,   // Page Down
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_A = 0x41,
    VK_S = 0x53,
    VK_X = 0x58,
    VK_Z = 0x5A,
    VK_NUMPAD0 = 0x60,  // up to VK_NUMPAD9 = 0x69
    VK_LSHIFT = 0xA0,
    VK_RSHIFT = 0xA1,
    VK_LCONTROL = 0xA2,
    VK_RCONTROL = 0xA3,
};

// Clock, sleeping, timer resolution and the keyboard's key state.
class System {
public:
    virtual ~System() = default;

    // Counts per second and the current count of the high-resolution counter.
    virtual void QueryPerformanceFrequency(std::int64_t& frequency) = 0;
    virtual void QueryPerformanceCounter(std::int64_t& count) = 0;
    // 0 gives up the rest of the time slice; otherwise sleeps about that many milliseconds.
    virtual void Sleep(std::uint32_t milliseconds) = 0;
    virtual void timeBeginPeriod(std::uint32_t milliseconds) = 0;
    virtual void timeEndPeriod(std::uint32_t milliseconds) = 0;
    // A key is down when the high bit of the result is set (the value is negative). Letter keys
    // mean the key that produces that letter in the user's layout.
    virtual std::int16_t GetKeyState(int virtualKey) = 0;
    // The folder that holds the running program.
    virtual std::string ProgramFolder() = 0;
    // The folder the program was started from, where the game finds its pictures: the process's
    // current folder unless a backend says otherwise.
    virtual std::string CurrentFolder();
    // UTF-8 text as the system's own files carry it (the ANSI code page on Windows).
    virtual std::string ToSystemText(const std::string& utf8) { return utf8; }
};

}  // namespace platform
