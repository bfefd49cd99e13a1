#pragma once

#include <chrono>
#include <functional>

#include "platform/app.h"
#include "platform/program_layer.h"
#include "program/sound_player.h"

namespace program {

// Puts the sound's key into the window program's loop on a part of the program layer
// (LayerParts): M turns it off and on, and its line shows in the overlay for a second. The live
// session tells the frames (LiveSession::OnFrame). Made after what it wraps, gone before it: it
// gives the loop back as it was.
class SoundInLoop {
public:
    using Clock = std::chrono::steady_clock;

    SoundInLoop(platform::Application& app, platform::ProgramLayer& part, SoundPlayer& player);
    ~SoundInLoop();
    SoundInLoop(const SoundInLoop&) = delete;
    SoundInLoop& operator=(const SoundInLoop&) = delete;

private:
    platform::Application& app_;
    platform::ProgramLayer& part_;
    std::function<void(bool& done)> idle_;
    bool noticed_ = false;
    Clock::time_point noticeUntil_;
};

}  // namespace program
