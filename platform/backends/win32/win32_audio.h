#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"

namespace platform::win32 {

// The system's wave output, double-buffered: while one buffer plays, a thread of its own fills
// the other from the fill as soon as the device gives it back.
class Win32AudioOut : public AudioOut {
public:
    // nullptr and the system's reason in why when no device opens.
    static std::unique_ptr<Win32AudioOut> Open(int rate, AudioFill fill, std::string& why);
    ~Win32AudioOut() override;
    Win32AudioOut(const Win32AudioOut&) = delete;
    Win32AudioOut& operator=(const Win32AudioOut&) = delete;

    bool Playing() const override { return !failed_; }

private:
    explicit Win32AudioOut(AudioFill fill);
    // Fills the buffer and hands it to the device; false when the device refused it.
    bool Queue(std::size_t index);
    void Refill();

    AudioFill fill_;
    HWAVEOUT device_ = nullptr;
    HANDLE done_ = nullptr;  // set by the device as it gives a buffer back
    std::array<std::vector<std::int16_t>, 2> samples_;
    std::array<WAVEHDR, 2> headers_{};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> failed_{false};
    std::thread refill_;
};

}  // namespace platform::win32
