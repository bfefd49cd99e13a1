/*
 * Turns a controller's state and the keyboard into one player's controls for an update. Update
 * saves the last values, rebuilds the held ones from controller and keys, and derives pushes,
 * release, repeat and four-way direction by comparing the two. It must therefore run once per
 * update, as a second call would wipe the push edges.
 */
#include "input/JoyUnit.h"

#include "input/Ddidex.h"

namespace {

// A direction newly pushed repeats from the sixth update it is held, counting the one that
// pushed it.
constexpr std::int32_t FirstRepeatWait = 6;

// GetKeyState sets the top bit of its 16-bit result while a key is down, which makes it negative.
bool Down(platform::System& keys, int virtualKey) { return keys.GetKeyState(virtualKey) < 0; }

}  // namespace

void TJoyKeyD::Update(TDDIDEX& device, platform::System& keys)
{
    const std::int32_t lastX = AxisX;
    const std::int32_t lastY = AxisY;
    const std::int32_t lastBtn[5] = {Btn0, Btn1, Btn2, Btn3, Btn4};

    AxisX = AxisY = 0;
    Btn0 = Btn1 = Btn2 = Btn3 = Btn4 = 0;
    PushX = PushY = 0;
    Push0 = Push1 = Push2 = Push3 = Push4 = 0;
    Release0 = 0;
    RepeatX = RepeatY = 0;

    // Controller 1 is device 2, since 0 and 1 are the keyboard and mouse.
    if (JoyNo >= 1 && JoyNo <= 4) JoyOn = device.ReadDevice(JoyNo + 1);
    std::int32_t* const btn[5] = {&Btn0, &Btn1, &Btn2, &Btn3, &Btn4};
    if (JoyOn) {
        TDDIDAxes axes{};
        device.GetAxes(axes);
        AxisX = axes.X;
        AxisY = axes.Y;
        for (int n = 0; n < 5; ++n)
            if (device.ButtonDown(n)) *btn[n] = 1;
    }

    // A key only ever sets a field, so it adds to the controller; with both keys of an axis down
    // the controller's value stays.
    if (KeyOn > 0 && JoyNo == 1) {
        using namespace platform;
        if (Down(keys, VK_RIGHT) && !Down(keys, VK_LEFT)) AxisX = 1;
        if (Down(keys, VK_LEFT) && !Down(keys, VK_RIGHT)) AxisX = -1;
        if (Down(keys, VK_DOWN) && !Down(keys, VK_UP)) AxisY = 1;
        if (Down(keys, VK_UP) && !Down(keys, VK_DOWN)) AxisY = -1;
        if (Down(keys, VK_Z)) Btn0 = 1;
        if (Down(keys, VK_X)) Btn1 = 1;
        if (Down(keys, VK_A)) Btn2 = 1;
        if (Down(keys, VK_S)) Btn3 = 1;
    }

    if (lastX == 0 && AxisX != 0) {
        PushX = AxisX;
        RepeatWait = FirstRepeatWait;
    }
    if (lastY == 0 && AxisY != 0) {
        PushY = AxisY;
        RepeatWait = FirstRepeatWait;
    }
    std::int32_t* const push[5] = {&Push0, &Push1, &Push2, &Push3, &Push4};
    for (int n = 0; n < 5; ++n)
        if (lastBtn[n] == 0 && *btn[n] == 1) *push[n] = 1;
    if (lastBtn[0] == 1 && Btn0 == 0) Release0 = 1;

    // The pushing update already counts down, from 6 to 5, so 0 is reached on the sixth. Both axes
    // share this wait: a new push on one also delays the other's repeat.
    if (RepeatWait > 0) --RepeatWait;

    RepeatX = PushX;
    RepeatY = PushY;
    if (AxisX != 0 && RepeatWait == 0) RepeatX = AxisX;
    if (AxisY != 0 && RepeatWait == 0) RepeatY = AxisY;

    // On a diagonal the newest push wins, and vertical wins if both come together. Once one axis
    // is released, the blocks below switch to the other.
    if (PushX != 0) {
        Dir4X = PushX;
        Dir4Y = 0;
    }
    if (PushY != 0) {
        Dir4Y = PushY;
        Dir4X = 0;
    }
    if (AxisX == 0) {
        Dir4X = 0;
        Dir4Y = AxisY;
    }
    if (AxisY == 0) {
        Dir4Y = 0;
        Dir4X = AxisX;
    }
}
