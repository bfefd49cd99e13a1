/*
 * Flattens a gamepad snapshot into the row of values a controller device reports: axes first, then
 * buttons, then the hat. CountsOf settles how many there are of each, and ReadPad must fill them
 * in that same order. Both choose by StandardMapping: a standard pad is rearranged into a fixed
 * shape, another one is copied in its own order. The small readers give 0 or released for an entry
 * the snapshot lacks.
 */
#include "platform/backends/web/pad_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace platform::web {

using namespace dinput;

namespace {

// The standard mapping's button numbers.
enum StandardButton : std::size_t {
    South = 0, East = 1, West = 2, North = 3, LeftShoulder = 4, RightShoulder = 5,
    LeftTrigger = 6, RightTrigger = 7, Back = 8, Start = 9, LeftStick = 10, RightStick = 11,
    DpadUp = 12, DpadDown = 13, DpadLeft = 14, DpadRight = 15,
};
// Indexed by the game's button number. The triggers are left out, being read as axes, so game
// button 6 is Back, the browser's 8.
constexpr StandardButton ControllerButtons[] = {South, East, West, North, LeftShoulder, RightShoulder,
                                                Back, Start, LeftStick, RightStick};
constexpr std::string_view ControllerButtonPlaces[] = {"south", "east", "west", "north", "left-shoulder", "right-shoulder",
                                                     "back", "start", "left-stick", "right-stick"};
// Catches a differing length only; the order of the two lists has to be kept alike by hand.
static_assert(std::size(ControllerButtonPlaces) == std::size(ControllerButtons));
constexpr int ControllerAxes = 6;
constexpr int ControllerButtonCount = static_cast<int>(std::size(ControllerButtons));

// -1 to 1 onto the devices' -32768 to 32767.
std::int32_t AxisValue(double value)
{
    // The negative side has one step more, hence two scales: -1 gives -32768, 1 gives 32767 and
    // 0.5 gives 16384.
    const double clamped = std::clamp(value, -1.0, 1.0);
    return static_cast<std::int32_t>(std::lround(clamped < 0 ? clamped * 32768.0 : clamped * 32767.0));
}

// 0 to 1 onto 0 to 32767, as a trigger axis reads on the desktop.
std::int32_t TriggerValue(double value) { return static_cast<std::int32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 32767.0)); }

double Axis(const PadSnapshot& pad, std::size_t n) { return n < pad.Axes.size() ? pad.Axes[n] : 0.0; }
double ButtonValue(const PadSnapshot& pad, std::size_t n) { return n < pad.ButtonValues.size() ? pad.ButtonValues[n] : 0.0; }
bool Pressed(const PadSnapshot& pad, std::size_t n) { return n < pad.ButtonsPressed.size() && pad.ButtonsPressed[n]; }

// A d-pad direction overrides the stick on its axis.
std::int32_t Folded(std::int32_t stick, bool negative, bool positive)
{
    // Opposite directions held together cancel out and leave the stick's value.
    if (negative && !positive) return -32768;
    if (positive && !negative) return 32767;
    return stick;
}

// Hundredths of degrees clockwise from north; centred when no direction or opposite ones.
std::int32_t Pov(bool up, bool down, bool left, bool right)
{
    const int y = (down ? 1 : 0) - (up ? 1 : 0);
    const int x = (right ? 1 : 0) - (left ? 1 : 0);
    if (x == 0 && y == 0) return static_cast<std::int32_t>(POV_CENTERED);
    // Rows are up, neither, down and columns left, neither, right: up with right is y = -1, x = 1,
    // so Angles[0][2], 4500. The middle -1 is never reached, as the centre has returned above.
    static constexpr std::int32_t Angles[3][3] = {{31500, 0, 4500}, {27000, -1, 9000}, {22500, 18000, 13500}};
    return Angles[y + 1][x + 1];
}

}  // namespace

std::string_view StandardButtonPlace(int button)
{
    return button >= 0 && button < ControllerButtonCount ? ControllerButtonPlaces[button] : std::string_view();
}

PadCounts CountsOf(const PadSnapshot& pad)
{
    if (pad.StandardMapping) return {ControllerAxes, ControllerButtonCount, 1};
    return {std::min(static_cast<int>(pad.Axes.size()), 8), static_cast<int>(pad.ButtonsPressed.size()), 0};
}

void ReadPad(const PadSnapshot& pad, const PadCounts& counts, DeviceValues& values)
{
    if (pad.StandardMapping) {
        const bool up = Pressed(pad, DpadUp);
        const bool down = Pressed(pad, DpadDown);
        const bool left = Pressed(pad, DpadLeft);
        const bool right = Pressed(pad, DpadRight);
        values[0] = Folded(AxisValue(Axis(pad, 0)), left, right);
        values[1] = Folded(AxisValue(Axis(pad, 1)), up, down);
        values[2] = TriggerValue(ButtonValue(pad, LeftTrigger));
        values[3] = AxisValue(Axis(pad, 2));
        values[4] = AxisValue(Axis(pad, 3));
        values[5] = TriggerValue(ButtonValue(pad, RightTrigger));
        for (int n = 0; n < ControllerButtonCount; ++n)
            values[ControllerAxes + n] = Pressed(pad, ControllerButtons[n]) ? 0x80 : 0;
        // Lands at index 16, after 6 axes and 10 buttons.
        values[ControllerAxes + ControllerButtonCount] = Pov(up, down, left, right);
        return;
    }
    std::size_t at = 0;
    // Going by counts keeps each object's index fixed even when the pad now reports fewer: with 2
    // axes and 4 buttons, button 0 stays at index 2.
    for (int n = 0; n < counts.Axes; ++n) values[at++] = AxisValue(Axis(pad, n));
    for (int n = 0; n < counts.Buttons; ++n) values[at++] = Pressed(pad, n) ? 0x80 : 0;
}

}  // namespace platform::web
