#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <string>

#include "platform/app.h"
#include "platform/program_layer.h"
#include "program/settings.h"

namespace program {

// Pause, the player's speed and the program's messages in live play. They live around the game's
// idle event, never in the game: a paused turn of the loop runs nothing of the game (the last
// picture stays, "一時停止" over it), so a recording holds no paused time and replays to the live
// trace. P, Pause and a controller's Start (unless fire or jump has it) pause and go on; with
// pause_when_unfocused the game also pauses while the window has no focus. The overlay part says
// the speed when it is not 100 and shows each message once, one after another.
class PlayControls {
public:
    // Wraps the application's idle event as it is now (the form's, or the live session's) and
    // takes the part's keys.
    PlayControls(platform::Application& app, platform::ProgramLayer& part, const Settings& settings);
    // Gives the idle event back as it was.
    ~PlayControls();
    PlayControls(const PlayControls&) = delete;
    PlayControls& operator=(const PlayControls&) = delete;

    // The speed and pause_when_unfocused of these settings from now on; the window is told both
    // (controls of its own may show them).
    void Follow(const Settings& settings);
    // A line shown in the overlay for a few seconds, after those before it.
    void Notify(std::string line);
    void TogglePause();
    bool Paused() const { return paused_; }

private:
    using Clock = std::chrono::steady_clock;

    void Idle(bool& done);
    void Show();

    platform::Application& app_;
    platform::ProgramLayer& part_;
    std::function<void(bool& done)> game_;
    int speed_ = 100;
    bool pauseWhenUnfocused_ = false;
    bool startPauses_ = true;  // fire or jump may have the controller's Start instead
    bool paused_ = false;
    bool away_ = false;  // paused while the window has no focus
    std::deque<std::string> notices_;
    Clock::time_point noticeShown_{};  // when the first of notices_ was first shown
    bool noticeOn_ = false;
};

// What the overlay says of a speed: empty at 100.
std::string SpeedOverlay(int percent);

}  // namespace program
