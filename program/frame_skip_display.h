#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display.h"
#include "platform/platform.h"

namespace program {

// The game's display under the replay controls and the rewind: the backend's display behind it, with
// frames that draw nothing (the unseen rerun of a step back) and frames that are drawn but not
// all shown (above 1x, where waiting for every vertical blank would hold the speed to 1x).
class FrameSkipDisplay : public platform::Display {
public:
    explicit FrameSkipDisplay(std::unique_ptr<platform::Display> screen);

    // No frame draws: CanDraw says no, so the game's frame ends before it draws.
    bool Unseen = false;
    // One flip in this many reaches the screen.
    int ShowEvery = 1;
    // Raised just before a frame reaches the screen.
    std::function<void()> OnShow;

    bool CanDraw() override { return !Unseen && screen_->CanDraw(); }
    void Flip() override;
    // Shows the last flipped frame if it was not shown (the replay stopped on it).
    void ShowLast();

private:
    // The stretch of the whole surface goes on to the screen's display.
    bool FlipScales() const override { return true; }
    void Show(const platform::Rect& part);

    std::unique_ptr<platform::Display> screen_;
    int flips_ = 0;  // since the last shown
    std::optional<platform::Rect> unshown_;  // the shown part of a frame flipped but not shown
};

// The platform the window program's game is built on: the one below it, with a FrameSkipDisplay over each
// display it makes.
class FrameSkipPlatform : public platform::Platform {
public:
    explicit FrameSkipPlatform(platform::Platform& below) : below_(below) {}

    platform::Application& App() override { return below_.App(); }
    platform::System& Sys() override { return below_.Sys(); }
    dinput::DirectInput& DInput() override { return below_.DInput(); }
    std::unique_ptr<platform::Display> CreateDisplay(const std::string& name) override;

    // The display made last; nullptr before the first.
    FrameSkipDisplay* Display() const { return display_; }

private:
    platform::Platform& below_;
    FrameSkipDisplay* display_ = nullptr;
};

}  // namespace program
