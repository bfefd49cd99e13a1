#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/dinput.h"
#include "platform/system.h"

namespace platform {

// A system role that passes every call on to another: what stands between the game and the
// devices (the recorder, the player's keys) overrides only what it changes.
class SystemRelay : public System {
public:
    explicit SystemRelay(System& system) : system_(system) {}

    void QueryPerformanceFrequency(std::int64_t& frequency) override { system_.QueryPerformanceFrequency(frequency); }
    void QueryPerformanceCounter(std::int64_t& count) override { system_.QueryPerformanceCounter(count); }
    void Sleep(std::uint32_t milliseconds) override { system_.Sleep(milliseconds); }
    void timeBeginPeriod(std::uint32_t milliseconds) override { system_.timeBeginPeriod(milliseconds); }
    void timeEndPeriod(std::uint32_t milliseconds) override { system_.timeEndPeriod(milliseconds); }
    std::int16_t GetKeyState(int virtualKey) override { return system_.GetKeyState(virtualKey); }
    std::string ProgramFolder() override { return system_.ProgramFolder(); }
    std::string CurrentFolder() override { return system_.CurrentFolder(); }
    std::string ToSystemText(const std::string& utf8) override { return system_.ToSystemText(utf8); }

protected:
    System& Relayed() { return system_; }

private:
    System& system_;
};

// The devices' DirectInput, each input object it makes handed to wrap, whose answer the caller
// gets in its place (and releases: the wrapper releases the object it wraps).
class WrappedDirectInput : public dinput::DirectInput {
public:
    using Wrap = std::function<dinput::IDirectInput8*(dinput::IDirectInput8* input)>;

    WrappedDirectInput(dinput::DirectInput& devices, Wrap wrap) : devices_(devices), wrap_(std::move(wrap)) {}

    dinput::HRESULT DirectInput8Create(dinput::DWORD version, dinput::REFGUID iid, dinput::IDirectInput8** input) override
    {
        const dinput::HRESULT result = devices_.DirectInput8Create(version, iid, input);
        if (result == dinput::DI_OK && input != nullptr && *input != nullptr) *input = wrap_(*input);
        return result;
    }

private:
    dinput::DirectInput& devices_;
    Wrap wrap_;
};

// A device instance that is a game controller: neither the system keyboard nor the mouse.
inline bool IsController(dinput::REFGUID instance)
{
    return !(instance == dinput::GUID_SysKeyboard) && !(instance == dinput::GUID_SysMouse);
}

}  // namespace platform
