// The Linux audio output, SDL's device; how each platform's output is filled is in docs/sound.md
// ("Out").
#include "platform/backends/sdl/sdl_audio.h"

#include <cstdint>

namespace platform::sdl {

namespace {

// 10 ms at 48 kHz: a cue is heard within the frame that made it.
constexpr Uint16 BufferSamples = 480;

}  // namespace

std::unique_ptr<SdlAudioOut> SdlAudioOut::Open(int rate, AudioFill fill, std::string& why)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioOut> out(new SdlAudioOut(std::move(fill)));
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = BufferSamples;
    want.callback = &SdlAudioOut::Callback;
    want.userdata = out.get();
    // SDL converts to whatever the device takes.
    SDL_AudioSpec have{};
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->device_ == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SdlAudioOut::~SdlAudioOut()
{
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOut::Playing() const { return SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PLAYING; }

void SdlAudioOut::Callback(void* self, Uint8* stream, int bytes)
{
    static_cast<SdlAudioOut*>(self)->fill_(reinterpret_cast<std::int16_t*>(stream),
                                           static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

}  // namespace platform::sdl
