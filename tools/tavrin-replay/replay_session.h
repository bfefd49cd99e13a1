#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Unit1.h"
#include "platform/backends/headless/headless.h"
#include "platform/scene.h"
#include "replay/script.h"
#include "replay/trace.h"

namespace replay {

struct SessionSettings {
    std::string DataDir;  // holds image/; empty: the current directory
    int ClientWidth = platform::SceneWidth;
    int ClientHeight = platform::SceneHeight;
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

// The real game on the headless platform, fed by a script.
class Session {
public:
    Session(Script script, const SessionSettings& settings);

    // Runs the game's own loop until the given number of further frames has been presented,
    // calling onFrame after each; the script goes on where the last run stopped. Throws
    // GameError when the game's error handler was reached, and what onFrame throws as it is
    // (the run stops at that frame).
    void Run(long frames, const std::function<void(const FrameView&)>& onFrame);

    TForm1& Form() { return *form_; }
    long Frame() const { return frame_; }
    platform::headless::HeadlessPlatform& Platform() { return platform_; }

private:
    void Hold(const FrameInput& input);

    Script script_;
    platform::headless::HeadlessPlatform platform_;
    std::unique_ptr<TForm1> form_;
    std::vector<DrawRecord> draws_;
    long frame_ = 0;  // frames presented so far
};

}  // namespace replay
