#pragma once

#include <memory>

#include "platform/audio.h"

namespace platform::web {

// The page's audio output (page/sound.js): the browser's audio callback takes the samples through
// tavrin_web_audio_fill. The page makes its audio context only once the player has pressed a key,
// clicked or touched, as browsers require, and keeps its own mute button: until then, and while
// muted, what the game sounds goes nowhere.
class WebAudioOut : public AudioOut {
public:
    WebAudioOut(int rate, AudioFill fill);
    ~WebAudioOut() override;
    WebAudioOut(const WebAudioOut&) = delete;
    WebAudioOut& operator=(const WebAudioOut&) = delete;

    bool Playing() const override { return true; }
};

}  // namespace platform::web
