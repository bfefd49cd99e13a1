// The keys a played script answers to; what each does is in docs/command-line.md ("Replay
// controls while --replay plays").
#include "program/replay_controls.h"

#include <algorithm>

namespace program {

namespace {

bool ReplayControlKey(platform::ProgramKey key)
{
    using enum platform::ProgramKey;
    return key == Space || key == Period || key == Comma || key == LeftBracket || key == RightBracket || key == Home
           || key == Question;
}

}  // namespace

bool ReplayControls::Press(platform::ProgramKey key, bool repeat, long shown)
{
    if (!ReplayControlKey(key)) return false;
    if (key == platform::ProgramKey::Home) {
        if (scriptFrames_ < 1) return false;
        if (!repeat) target_ = 1;
        return true;
    }
    if (!Acting(shown)) return false;
    // Held down, only the steps repeat: a repeated pause or speed key would flicker.
    const bool steps = key == platform::ProgramKey::Period || key == platform::ProgramKey::Comma;
    if (repeat && !steps) return true;
    // Whoever uses a key knows the keys.
    helpUntil_ = -1;
    const long from = target_.value_or(shown);
    switch (key) {
    case platform::ProgramKey::Space:
        paused_ = !paused_;
        // Going on from a step still to come would run its frame twice as fast as the rest.
        if (!paused_) target_.reset();
        break;
    case platform::ProgramKey::Period:
        paused_ = true;
        target_ = std::min(from + 1, scriptFrames_);
        break;
    case platform::ProgramKey::Comma:
        paused_ = true;
        target_ = std::max(from - 1, 1L);
        break;
    case platform::ProgramKey::LeftBracket: speed_ = std::max(speed_ - 1, Slowest); break;
    case platform::ProgramKey::RightBracket: speed_ = std::min(speed_ + 1, Fastest); break;
    case platform::ProgramKey::Question: helpUntil_ = shown + HelpFrames; break;
    default: break;
    }
    return true;
}

ReplayControls::Turn ReplayControls::Next(long shown)
{
    if (target_ && *target_ == shown) target_.reset();
    // Forward frame by frame, each one shown; back by a rerun.
    if (target_ && *target_ > shown) return {Action::Step, shown + 1};
    if (target_) return {Action::Seek, *target_};
    return {paused_ ? Action::Wait : Action::Play};
}

std::string ReplayControls::Overlay(long shown) const
{
    if (!Acting(shown)) return {};
    if (shown <= helpUntil_) return HelpText;
    std::string line = "frame " + std::to_string(shown) + "/" + std::to_string(scriptFrames_) + "  " + SpeedText(speed_);
    if (paused_) line += "  paused";
    return line;
}

std::string SpeedText(int speed)
{
    if (speed >= 0) return std::to_string(1 << speed) + "x";
    return "1/" + std::to_string(1 << -speed) + "x";
}

}  // namespace program
