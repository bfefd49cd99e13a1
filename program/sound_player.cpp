// Playing the heard frames' cues on the desktop's audio output; when the device opens, and what
// muting and a missing device do, are in docs/sound.md ("Out").
#include "program/sound_player.h"

#include "sound/SoundTable.h"
#include "sound/synth.h"

namespace program {

namespace {

// A device that failed is tried again no sooner than this, so that a missing one costs the frame
// loop nothing.
constexpr std::chrono::seconds RetryAfter{3};

}  // namespace

SoundPlayer::SoundPlayer(AudioOpener open, int volume, bool muted, std::function<void(const std::string&)> report)
    : mixer_(sound::RenderAll()), open_(std::move(open)), report_(std::move(report)), muted_(muted),
      silent_(volume <= 0)
{
    mixer_.SetVolume(volume);
    mixer_.SetMuted(muted);
}

SoundPlayer::~SoundPlayer() { out_.reset(); }

void SoundPlayer::Open(Clock::time_point now)
{
    if (muted_ || silent_ || (out_ && out_->Playing())) return;
    if (out_) {
        out_.reset();
        if (!told_) report_("the audio device went away; the game plays on silently");
        told_ = true;
        lastTry_ = now;
        return;
    }
    if (lastTry_ && now - *lastTry_ < RetryAfter) return;
    lastTry_ = now;
    std::string why;
    out_ = open_(sound::SampleRate, [this](std::int16_t* samples, std::size_t count) { mixer_.Mix(samples, count); },
                 why);
    if (out_ || told_) return;
    report_("no audio device (" + why + "); the game plays silently");
    told_ = true;
}

void SoundPlayer::Heard(const TForm1& form, Clock::time_point now)
{
    const sound::FrameSound sound = watcher_.Watch(form);
    if (!tried_ || !sound.Cues.empty()) Open(now);
    tried_ = true;
    for (const sound::Cue cue : sound.Cues) mixer_.Play(cue);
    mixer_.SetHum(sound.Hum);
}

void SoundPlayer::Unheard(const TForm1& form)
{
    watcher_.Skip(form);
    mixer_.SetHum(0);
}

void SoundPlayer::SetVolume(int percent)
{
    mixer_.SetVolume(percent);
    const bool wasSilent = silent_;
    silent_ = percent <= 0;
    // Before the first frame, that frame opens it.
    if (wasSilent && !silent_ && tried_) {
        lastTry_.reset();
        Open(Clock::now());
    }
}

std::string SoundPlayer::ToggleMute()
{
    muted_ = !muted_;
    mixer_.SetMuted(muted_);
    if (muted_) return "sound off (M)";
    // Asked for by the player: tried at once.
    lastTry_.reset();
    Open(Clock::now());
    return "sound on (M)";
}

}  // namespace program
