#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Unit1.h"
#include "platform/backends/headless/headless.h"
#include "platform/scene.h"
#include "replay/frame_follower.h"
#include "replay/input_tap.h"
#include "replay/script.h"
#include "replay/trace.h"

namespace replay {

struct SessionSettings {
    std::string DataDir;  // holds image/; empty: the current directory
    int ClientWidth = platform::SceneWidth;
    int ClientHeight = platform::SceneHeight;
    // False: the frames are drawn without touching a pixel (the draws are still listed), for a
    // run that keeps no picture.
    bool Pixels = true;
};

// The game could not run a frame: the text its error handler showed.
class GameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a presented frame shows: its number from 1, the form after it, the character list's
// draws and the presented picture.
struct FrameView {
    long Frame;
    const TForm1& Form;
    const std::vector<DrawRecord>& Draws;
    const platform::Surface& Picture;
};

// The real game on the headless platform, its script played through the input tap as the
// window's replay plays it.
class Session {
public:
    Session(Script script, const SessionSettings& settings);

    // Runs the game's own loop until the given number of further frames has run, calling onFrame
    // after each presented one; the script goes on where the last run stopped. Throws GameError
    // when the game's error handler was reached, and what onFrame throws as it is (the run
    // stops at that frame).
    void Run(long frames, const std::function<void(const FrameView&)>& onFrame);

    TForm1& Form() { return *form_; }
    long Frame() const { return tapped_.Frame(); }
    // The devices under the tap: what they hold counts once the script has ended.
    platform::headless::HeadlessPlatform& Platform() { return platform_; }

private:
    platform::headless::HeadlessPlatform platform_;
    TappedPlatform tapped_;
    std::function<void(const FrameEnd&)> onFrame_ = [](const FrameEnd&) {};
    // Made after the form, gone after it.
    std::unique_ptr<FrameFollower> follower_;
    std::unique_ptr<TForm1> form_;
};

}  // namespace replay
