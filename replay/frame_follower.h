#pragma once

#include <functional>
#include <vector>

#include "platform/platform.h"
#include "replay/input_tap.h"
#include "replay/script_writer.h"
#include "replay/trace.h"

class TForm1;

namespace replay {

// What one frame of the game did: its number from 1, whether it was shown, what its control
// update read, the form after it and the character list's draws (empty when they are not listed).
struct FrameEnd {
    long Frame;
    bool Presented;
    const FrameReading& Reading;
    const TForm1& Form;
    const std::vector<DrawRecord>& Draws;
};

// Follows the frames a form runs on a tapped platform, in the window and in the runner alike. A
// frame is an idle call in which the control update read the devices; the tap ends it, so that a
// played script moves on. It was presented when it was also drawn and flipped, which a display
// that cannot draw (a minimised window) skips: such a frame still steps the game and has its
// number, and is told with Presented false.
//
// It takes over the application's idle event and watches the character list's draws onto the
// form's display: made after the form, it must outlive it (the form's end lets the idle event go).
class FrameFollower {
public:
    FrameFollower(platform::Application& app, TappedPlatform& tap, TForm1& form, bool listDraws,
                  std::function<void(const FrameEnd&)> onFrame);
    FrameFollower(const FrameFollower&) = delete;
    FrameFollower& operator=(const FrameFollower&) = delete;

private:
    void EndFrame();

    TappedPlatform& tap_;
    TForm1& form_;
    std::function<void(const FrameEnd&)> onFrame_;
    std::vector<DrawRecord> draws_;
};

}  // namespace replay
