#pragma once

#include <array>

#include "chara/CharaUnit.h"
#include "game/BlockUnit.h"
#include "game/Numbers.h"
#include "input/JoyUnit.h"
#include "platform/dinput.h"
#include "shots/GunUnit.h"

class TForm1;

namespace program {

// Everything a frame of the game leaves for the next one: the form's flags, its characters,
// blocks and shots, the pad state and the controller's last reading, as plain copies. The form
// put back to it runs on exactly as it did from that frame. The pictures, loaded once, and the
// pacing clock are not part of it.
struct GameState {
    long Frame = 0;  // the frames run to reach it
    bool Playing = false;
    bool Ready = false;
    std::array<TChara, CharaPoolSize> Charas{};
    std::array<TBlock, BlockPoolSize> Blocks{};
    std::array<TGun, GunPoolSize> Guns{};
    TJoyKeyD KeyD{};
    dinput::DIJOYSTATE Pad{};
};

// The form's state after frame `frame`.
GameState Capture(const TForm1& form, long frame);
// Puts the form back to the state; its objects stay the same objects.
void Restore(TForm1& form, const GameState& state);

}  // namespace program
