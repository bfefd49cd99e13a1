#include <vector>

#include "platform/backends/headless/dinput_scripted.h"

#include "win32_fixture.h"

namespace {

using platform::ProgramKey;

// Turns the loop as the application does while nothing of the game runs (paused): it waits for
// messages, until `until` holds or `turns` waits of up to 10 ms have passed (the timer's period
// is about 16).
template <typename Until>
bool TurnTheLoop(Until until, int turns = 200)
{
    for (int turn = 0; turn < turns && !until(); ++turn) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return until();
}

}  // namespace

// Windows sends the window no message for a controller's button: it reads its controllers on a
// timer of its own, so Start reaches the program's keys (the pause) with the game's loop waiting.
TEST(ControllerWindow, StartReachesOnKeyDownWhileTheLoopWaits)
{
    DropQuitMessages();
    platform::headless::ScriptedDirectInput input;
    platform::headless::ScriptedController& pad = input.AddController("Pad", false);
    platform::win32::Win32Window window(&input);
    std::vector<ProgramKey> reported;
    window.OnKeyDown = [&](ProgramKey key, bool repeat) {
        EXPECT_FALSE(repeat);
        reported.push_back(key);
        return true;
    };
    window.Show();
    const auto pressed = [&](std::size_t count) { return [&reported, count] { return reported.size() >= count; }; };

    pad.Buttons = 1u << 6;  // Back: the rewind's, read as held by live play
    TurnTheLoop([] { return false; }, 10);
    EXPECT_TRUE(reported.empty());
    pad.Buttons = 1u << 7;
    ASSERT_TRUE(TurnTheLoop(pressed(1))) << "Start did not reach OnKeyDown";
    TurnTheLoop([] { return false; }, 10);
    EXPECT_EQ(reported.size(), 1u) << "held Start was reported again";
    pad.Buttons = 0;
    TurnTheLoop([] { return false; }, 10);
    pad.Buttons = 1u << 7;
    ASSERT_TRUE(TurnTheLoop(pressed(2))) << "Start pressed again did not reach OnKeyDown";
    EXPECT_EQ(reported, (std::vector<ProgramKey>{ProgramKey::ControllerStart, ProgramKey::ControllerStart}));
}
