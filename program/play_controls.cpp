/*
 * Stands between the application and the idle event it found there, handing a turn on to the game
 * only while neither the player nor a lost focus holds it. Keys, settings and messages change the
 * state, and Show rebuilds the whole overlay line from it. Messages queue up, and the idle turns
 * retire the front one.
 */
#include "program/play_controls.h"

#include <utility>

#include "program/controller_buttons.h"

namespace program {

namespace {

// How long a message stays in the overlay line.
constexpr std::chrono::seconds NoticeTime{5};

constexpr const char* PausedText = "一時停止";
constexpr const char* Gap = "  ";

}  // namespace

std::string SpeedOverlay(int percent) { return percent == 100 ? std::string() : "速度 " + std::to_string(percent) + "%"; }

// game_ copies the old handler before the body replaces it; taken afterwards, Idle would call
// itself.
PlayControls::PlayControls(platform::Application& app, platform::ProgramLayer& part, const Settings& settings)
    : app_(app), part_(part), game_(app.OnIdle)
{
    app_.OnIdle = [this](bool& done) { Idle(done); };
    part_.OnKeyDown = [this](platform::ProgramKey key, bool repeat) {
        using enum platform::ProgramKey;
        if (key != P && key != Pause && (key != ControllerStart || !startPauses_)) return false;
        // A held key would otherwise flip the pause at each repeat.
        if (!repeat) TogglePause();
        return true;
    };
    Follow(settings);
}

PlayControls::~PlayControls()
{
    // Both handlers capture this, so neither may outlive the object.
    app_.OnIdle = std::move(game_);
    part_.OnKeyDown = nullptr;
    part_.SetOverlay("");
}

void PlayControls::Follow(const Settings& settings)
{
    speed_ = settings.Speed;
    pauseWhenUnfocused_ = settings.PauseWhenUnfocused;
    startPauses_ = ProgramHas(settings, StartButton);
    part_.ShowGameChoice({speed_, pauseWhenUnfocused_});
    Show();
}

void PlayControls::Notify(std::string line)
{
    notices_.push_back(std::move(line));
    Show();
}

void PlayControls::TogglePause()
{
    paused_ = !paused_;
    Show();
}

void PlayControls::Idle(bool& done)
{
    const bool away = pauseWhenUnfocused_ && !part_.Focused();
    if (away != away_) {
        away_ = away;
        Show();
    }
    // Clearing noticeOn_ lets Show start the next message's own time: of two queued together, the
    // second gets its five seconds after the first's.
    if (noticeOn_ && Clock::now() - noticeShown_ >= NoticeTime) {
        notices_.pop_front();
        noticeOn_ = false;
        Show();
    }
    if (paused_ || away_) {
        // Nothing of the game runs; the loop waits for the next event (a key, the focus back).
        done = true;
        return;
    }
    if (game_) game_(done);
}

void PlayControls::Show()
{
    std::string line;
    const auto add = [&](const std::string& text) {
        if (!text.empty()) line += (line.empty() ? "" : Gap) + text;
    };
    if (paused_ || away_) add(PausedText);
    add(SpeedOverlay(speed_));
    if (!notices_.empty()) {
        // Timed from the first showing only, so a redraw for a pause or a new speed doesn't
        // prolong the message.
        if (!noticeOn_) noticeShown_ = Clock::now();
        noticeOn_ = true;
        add(notices_.front());
    }
    part_.SetOverlay(line);
}

}  // namespace program
