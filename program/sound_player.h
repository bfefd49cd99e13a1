#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio.h"
#include "sound/cue_watcher.h"
#include "sound/mixer.h"

class TForm1;

namespace program {

// Opens the system's audio output (the desktop platform's, in the program).
using AudioOpener = std::function<std::unique_ptr<platform::AudioOut>(int rate, platform::AudioFill fill,
                                                                        std::string& why)>;

// The game's sound in the window program: the cues of each frame heard, played through the audio
// output. The output opens when the sound is on (not muted, a volume above 0): at the first frame
// heard, or when M turns it on. One that fails to open or goes away is told once on the report
// and tried again at a cue a few seconds later; until then the game plays on silently, and it
// never waits on the output.
class SoundPlayer {
public:
    using Clock = std::chrono::steady_clock;

    SoundPlayer(AudioOpener open, int volume, bool muted, std::function<void(const std::string&)> report);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // A frame that ran and is heard: its cues play and the hum follows its charge.
    void Heard(const TForm1& form, Clock::time_point now = Clock::now());
    // A frame that ran unseen (a replay run again to an earlier frame): nothing plays for it.
    void Unheard(const TForm1& form);
    // The player's volume from now on (the keys dialog's); turned up from 0 the output opens.
    void SetVolume(int percent);
    // M: the sound off, or on again; the line the overlay shows for it.
    std::string ToggleMute();
    bool Muted() const { return muted_; }
    bool OutputOpen() const { return out_ != nullptr; }
    // The mixer the output plays, for a look at what it would sound.
    const sound::Mixer& Mixer() const { return mixer_; }

private:
    void Open(Clock::time_point now);

    sound::Mixer mixer_;
    sound::CueWatcher watcher_;
    AudioOpener open_;
    std::function<void(const std::string&)> report_;
    bool muted_;
    bool silent_;  // a volume of 0
    bool told_ = false;
    bool tried_ = false;  // the first frame heard opens the output
    std::optional<Clock::time_point> lastTry_;
    // Made after the mixer it pulls from, and gone before it.
    std::unique_ptr<platform::AudioOut> out_;
};

}  // namespace program
