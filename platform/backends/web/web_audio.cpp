// The page's audio output, Web Audio pulling the game's samples; how each platform's output is
// filled is in docs/sound.md ("Out").
#include "platform/backends/web/web_audio.h"

#include <emscripten.h>

#include <array>
#include <cstdint>

namespace platform::web {

namespace {

// The samples of one call of the page's audio callback, at most (it asks for 1024).
constexpr std::size_t MostSamples = 4096;
std::array<std::int16_t, MostSamples> samples{};
AudioFill current;

// The page asks for the next samples as floats; they come through the buffer.
EM_JS(void, JsOpenAudio, (int rate, std::int16_t* samples), {
    TavrinSound.open(rate, (out) => {
        _tavrin_web_audio_fill(out.length);
        const from = HEAP16.subarray(samples >> 1, (samples >> 1) + out.length);
        for (let i = 0; i < out.length; i++) out[i] = from[i] / 32768;
    });
});
EM_JS(void, JsCloseAudio, (), { TavrinSound.close(); });

}  // namespace

WebAudioOut::WebAudioOut(int rate, AudioFill fill)
{
    current = std::move(fill);
    JsOpenAudio(rate, samples.data());
}

WebAudioOut::~WebAudioOut()
{
    JsCloseAudio();
    current = nullptr;
}

}  // namespace platform::web

extern "C" {

// The page's audio callback: the next count samples into the buffer it was given; silence when
// no game plays.
EMSCRIPTEN_KEEPALIVE void tavrin_web_audio_fill(int count)
{
    const auto wanted = static_cast<std::size_t>(count < 0 ? 0 : count);
    const std::size_t taken = wanted < platform::web::MostSamples ? wanted : platform::web::MostSamples;
    if (platform::web::current)
        platform::web::current(platform::web::samples.data(), taken);
    else
        platform::web::samples.fill(0);
}

}
