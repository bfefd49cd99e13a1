#pragma once

#include "platform/backends/headless/headless.h"
#include "replay/keys.h"
#include "replay/script.h"

// What a player holds at the headless devices for a frame: the script's keys on the keyboard, and
// its stick and buttons on the first controller, when there is one.
inline void HoldOnDevices(platform::headless::HeadlessPlatform& devices, const replay::FrameInput& input)
{
    for (const replay::ScriptKey& key : replay::ScriptKeys) devices.Clock().SetKeyDown(key.VirtualKey, input.*key.Held);
    if (devices.Devices().ControllerCount() > 0) {
        platform::headless::ScriptedController& pad = devices.Devices().Controller(0);
        pad.Axes[platform::headless::ScriptedController::X] = input.PadX;
        pad.Axes[platform::headless::ScriptedController::Y] = input.PadY;
        pad.Buttons = input.PadButtons;
    }
}
