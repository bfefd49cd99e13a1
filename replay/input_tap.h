#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"
#include "replay/script.h"
#include "replay/script_writer.h"

namespace replay {

// A platform whose key state and game controllers the game reads through a tap: each read is
// noted, so that what a frame's control update read can be written as a script, or, while a
// script plays, answered from the script instead of the devices. The window, the display and the
// clock are the platform's own. It sits above any backend, so every window program records and
// plays the same way.
class TappedPlatform : public platform::Platform {
public:
    // Notes what the devices answer. With a script, answers from it while it lasts (a controller
    // is attached for a script that uses one), then from the devices.
    explicit TappedPlatform(platform::Platform& devices, std::optional<Script> script = {});
    ~TappedPlatform() override;

    platform::Application& App() override { return devices_.App(); }
    platform::System& Sys() override;
    dinput::DirectInput& DInput() override;
    std::unique_ptr<platform::Display> CreateDisplay(const std::string& name) override
    {
        return devices_.CreateDisplay(name);
    }

    // The frame's control update has read something since the last EndFrame.
    bool FrameRead() const;
    // Ends the frame: what it read. The script, if any, moves on to its next frame.
    FrameReading EndFrame();
    // A script is playing and has frames left.
    bool Playing() const;
    // The frames ended so far.
    long Frame() const;
    // The script it plays; nullptr when none.
    const Script* Played() const;
    // The script, if any, from its first frame again, as for a new form.
    void Restart();
    // Goes on from frame `frame` answering from timeline (which must outlive its use) while it
    // lasts, then from the devices: a form put back to that frame's state runs it again.
    void Resume(long frame, const Script& timeline);

    struct State;

private:
    platform::Platform& devices_;
    std::unique_ptr<State> state_;
    std::unique_ptr<platform::System> keys_;
    std::unique_ptr<dinput::DirectInput> input_;
};

}  // namespace replay
