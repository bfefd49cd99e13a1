#pragma once

#include <optional>
#include <string>

#include "platform/program_layer.h"

namespace program {

// What the replay controls make of a played script: pause and go on, a frame forward or back,
// half or double speed, and the script from its start again. Plain state, no clock and no form:
// the session asks it at each turn of the loop what to do and tells it which frame is shown.
//
// The keys act on the script's frames only. Once the game has gone past the script's last frame
// the devices play, which no rerun could repeat, and only Home (the script again) still acts;
// a step forward stops at the last frame.
class ReplayControls {
public:
    // Speeds as powers of two: 1/4x to 4x.
    static constexpr int Slowest = -2;
    static constexpr int Fastest = 2;

    explicit ReplayControls(long scriptFrames) : scriptFrames_(scriptFrames) {}

    // How many frames shown the keys' names stay on the line: a second at 1x.
    static constexpr long HelpFrames = 60;
    // The line that names the keys.
    static constexpr const char* HelpText = "Space pause  . , step  [ ] speed  Home start";

    // A key pressed while frame `shown` is on the screen (0: none yet); true when the controls
    // take it. Space pauses and goes on, `.` and `,` pause and step forward or back (from the
    // step still to come, so that quick presses add up), `[` and `]` halve and double the
    // speed, Home shows frame 1 and goes on as it was, `?` names the keys on the line again.
    bool Press(platform::ProgramKey key, bool repeat, long shown);

    enum class Action {
        Play,  // the game's own pacing, at the speed
        Wait,  // paused: no frame until a key
        Step,  // run the next frame now (a step still to come that is further on takes more)
        Seek,  // run the script again from its start, unseen, to the frame before Target
    };
    struct Turn {
        Action What;
        long Target = 0;  // the frame to show next, for Step and Seek
    };
    // What the loop does next, with frame `shown` on the screen. A step or seek still to come
    // is done once `shown` reaches its frame.
    Turn Next(long shown);

    bool Paused() const { return paused_; }
    // The speed as a power of two with frame `shown` on the screen: 1x once the keys no longer
    // act.
    int Speed(long shown) const { return Acting(shown) ? speed_ : 0; }
    // The keys act: the screen shows one of the script's frames, or none yet.
    bool Acting(long shown) const { return shown <= scriptFrames_; }
    // The overlay's line with frame `shown` on the screen: the keys' names for the first
    // HelpFrames frames and as many after a `?`, until another key is pressed; else the frame,
    // the speed and "paused"; empty once the keys no longer act.
    std::string Overlay(long shown) const;

private:
    long scriptFrames_;
    bool paused_ = false;
    int speed_ = 0;
    std::optional<long> target_;
    long helpUntil_ = HelpFrames;  // the last frame shown with the keys' names; -1: none
};

// "1/4x" to "4x".
std::string SpeedText(int speed);

}  // namespace program
