#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/devices/dinput_device.h"

namespace platform::web {

// A gamepad as the browser reports it: axes from -1 to 1, buttons with their analog value from
// 0 to 1 and whether they count as pressed.
struct PadSnapshot {
    bool StandardMapping = false;
    std::vector<double> Axes;
    std::vector<double> ButtonValues;
    std::vector<bool> ButtonsPressed;
};

struct PadCounts {
    int Axes = 0;
    int Buttons = 0;
    int Hats = 0;
};

// A gamepad in the browser's standard mapping reads as the desktop reads a known game controller:
// the left stick as X and Y with the d-pad folded in (and the d-pad as hat 0 too), the left
// trigger as Z, the right stick as RX and RY, the right trigger as RZ, and the buttons south,
// east, west, north, left and right shoulder, back, start, left and right stick. Any other
// gamepad reads its raw axes (the first eight) and buttons.
PadCounts CountsOf(const PadSnapshot& pad);
// One value per object of ControllerShape(CountsOf(pad)); entries the pad no longer reports read
// as released and centred.
void ReadPad(const PadSnapshot& pad, const PadCounts& counts, dinput::DeviceValues& values);
// Where the game's controller button of that number is on a gamepad in the standard mapping:
// "south", "east", "west", "north", "left-shoulder", "right-shoulder", "back", "start",
// "left-stick", "right-stick"; empty past them.
std::string_view StandardButtonPlace(int button);

}  // namespace platform::web
