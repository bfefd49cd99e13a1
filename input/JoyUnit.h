#pragma once

#include <cstdint>

#include "platform/system.h"

class TDDIDEX;

// One player's controls for this frame: held directions and buttons from a game controller and
// the keyboard, their press edges, the release of button 0, key repeat and a four-way direction.
// A new object is all zeros.
class TJoyKeyD {
public:
    std::int32_t AxisX;
    std::int32_t AxisY;
    std::int32_t Btn0;
    std::int32_t Btn1;
    std::int32_t Btn2;
    std::int32_t Btn3;
    std::int32_t Btn4;
    std::int32_t PushX;
    std::int32_t PushY;
    std::int32_t Push0;
    std::int32_t Push1;
    std::int32_t Push2;
    std::int32_t Push3;
    std::int32_t Push4;
    std::int32_t Release0;
    std::int32_t RepeatX;
    std::int32_t RepeatY;
    std::int32_t RepeatWait;
    std::int32_t Dir4X;
    std::int32_t Dir4Y;
    std::int32_t JoyNo;
    std::int32_t KeyOn;
    bool JoyOn;

    // Rebuilds the state from the component's controller and the system's key state. The keys
    // reach the game only this way, through GetKeyState: the component's keyboard device is
    // opened with it but never read.
    void Update(TDDIDEX& device, platform::System& keys);
};
