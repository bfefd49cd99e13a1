// M and its line over the picture, around the sound player; docs/sound.md ("Out").
#include "program/sound_loop.h"

namespace program {

namespace {

constexpr std::chrono::seconds NoticeFor{1};

}  // namespace

SoundInLoop::SoundInLoop(platform::Application& app, platform::ProgramLayer& part, SoundPlayer& player)
    : app_(app), part_(part), idle_(app.OnIdle)
{
    part.OnKeyDown = [this, &player](platform::ProgramKey key, bool repeat) {
        if (key != platform::ProgramKey::M) return false;
        if (repeat) return true;
        part_.SetOverlay(player.ToggleMute());
        noticed_ = true;
        noticeUntil_ = Clock::now() + NoticeFor;
        return true;
    };
    app.OnIdle = [this](bool& done) {
        if (idle_) idle_(done);
        if (!noticed_) return;
        // The line goes by itself, even while the loop would wait for an event.
        if (Clock::now() >= noticeUntil_) {
            part_.SetOverlay("");
            noticed_ = false;
        }
        done = false;
    };
}

SoundInLoop::~SoundInLoop()
{
    app_.OnIdle = idle_;
    part_.OnKeyDown = nullptr;
    part_.SetOverlay("");
}

}  // namespace program
