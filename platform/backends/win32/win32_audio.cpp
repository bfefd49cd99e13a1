// The Windows audio output, the system's wave output; how each platform's output is filled is in
// docs/sound.md ("Out").
#include "platform/backends/win32/win32_audio.h"

namespace platform::win32 {

namespace {

// A frame's samples at 48 kHz each: one plays while the other is filled.
constexpr std::size_t BufferSamples = 800;

// Falls back to the bare number, such as "error 4", when the system has no text for the code.
std::string Reason(MMRESULT result)
{
    char text[MAXERRORLENGTH] = "";
    if (waveOutGetErrorTextA(result, text, sizeof text) != MMSYSERR_NOERROR) return "error " + std::to_string(result);
    return text;
}

}  // namespace

Win32AudioOut::Win32AudioOut(AudioFill fill) : fill_(std::move(fill))
{
    for (auto& buffer : samples_) buffer.assign(BufferSamples, 0);
}

// Each early return destroys the half-built object, whose destructor releases just what was
// acquired by then.
std::unique_ptr<Win32AudioOut> Win32AudioOut::Open(int rate, AudioFill fill, std::string& why)
{
    std::unique_ptr<Win32AudioOut> out(new Win32AudioOut(std::move(fill)));
    // Auto-reset, so each wait that ends clears it for the next signal.
    out->done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (out->done_ == nullptr) {
        why = "no event for the audio device";
        return nullptr;
    }
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = static_cast<DWORD>(rate);
    format.wBitsPerSample = 16;
    // One channel of 16 bits is 2 bytes a frame, so a rate of 48000 gives 96000 bytes per second
    // below.
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    const MMRESULT opened = waveOutOpen(&out->device_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(out->done_),
                                        0, CALLBACK_EVENT);
    if (opened != MMSYSERR_NOERROR) {
        // Keeps the destructor from resetting and closing a device that never opened.
        out->device_ = nullptr;
        why = Reason(opened);
        return nullptr;
    }
    for (std::size_t i = 0; i < out->headers_.size(); ++i) {
        WAVEHDR& header = out->headers_[i];
        header.lpData = reinterpret_cast<LPSTR>(out->samples_[i].data());
        // 800 samples of 2 bytes are 1600 bytes, which last 1/60 s at 48 kHz.
        header.dwBufferLength = static_cast<DWORD>(BufferSamples * sizeof(std::int16_t));
        if (waveOutPrepareHeader(out->device_, &header, sizeof header) != MMSYSERR_NOERROR || !out->Queue(i)) {
            why = "the audio device took no buffer";
            return nullptr;
        }
    }
    // Started last: the first two fills ran on the caller's thread, and from here on only this
    // thread fills. The raw pointer stays valid because the destructor joins the thread.
    out->refill_ = std::thread([raw = out.get()] { raw->Refill(); });
    return out;
}

Win32AudioOut::~Win32AudioOut()
{
    // Set before the event, so that the woken thread sees it. The join comes before the reset, or
    // the thread could queue the buffers that the reset gives back.
    stopping_ = true;
    if (done_ != nullptr) SetEvent(done_);
    if (refill_.joinable()) refill_.join();
    if (device_ != nullptr) {
        // Gives back the buffers still queued, since a queued one cannot be unprepared.
        waveOutReset(device_);
        for (WAVEHDR& header : headers_)
            if ((header.dwFlags & WHDR_PREPARED) != 0) waveOutUnprepareHeader(device_, &header, sizeof header);
        waveOutClose(device_);
    }
    if (done_ != nullptr) CloseHandle(done_);
}

bool Win32AudioOut::Queue(std::size_t index)
{
    fill_(samples_[index].data(), samples_[index].size());
    return waveOutWrite(device_, &headers_[index], sizeof headers_[index]) == MMSYSERR_NOERROR;
}

// The event does not tell which buffer came back, so each wake-up checks both headers.
void Win32AudioOut::Refill()
{
    while (!stopping_) {
        WaitForSingleObject(done_, INFINITE);
        for (std::size_t i = 0; i < headers_.size() && !stopping_; ++i) {
            if ((headers_[i].dwFlags & WHDR_DONE) == 0) continue;
            // Cleared before the refill, so that a later pass takes the buffer again only once it
            // has played again.
            headers_[i].dwFlags &= ~static_cast<DWORD>(WHDR_DONE);
            if (!Queue(i)) {
                // The device went away: the player opens another at a later cue.
                failed_ = true;
                return;
            }
        }
    }
}

}  // namespace platform::win32
