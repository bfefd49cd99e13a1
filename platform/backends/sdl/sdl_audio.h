#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "platform/audio.h"

namespace platform::sdl {

// An SDL audio device pulling mono 16-bit samples from a fill on SDL's audio thread.
class SdlAudioOut : public AudioOut {
public:
    // nullptr and SDL's reason in why when no device opens.
    static std::unique_ptr<SdlAudioOut> Open(int rate, AudioFill fill, std::string& why);
    ~SdlAudioOut() override;
    SdlAudioOut(const SdlAudioOut&) = delete;
    SdlAudioOut& operator=(const SdlAudioOut&) = delete;

    bool Playing() const override;

private:
    explicit SdlAudioOut(AudioFill fill) : fill_(std::move(fill)) {}
    static void Callback(void* self, Uint8* stream, int bytes);

    AudioFill fill_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace platform::sdl
