#include "platform/backends/sdl/sdl_event_gate.h"

#include <csignal>

#include "support/sdl_dummy_fixture.h"

namespace {

using platform::sdl::EventGate;

using SdlEventGateTest = SdlDummyPlatform;

// Nothing reaches the dummy driver from outside: only the age of the last pump decides.
TEST_F(SdlEventGateTest, PumpsFirstAndThenOnceTheLastPumpIsTheLongestGapOld)
{
    EventGate gate(sdlWindow);
    const struct {
        Uint64 Now;
        bool Due;
    } turns[] = {{5000, true}, {5001, false}, {5099, false}, {5100, true}, {5150, false}, {5199, false}, {5250, true}, {5251, false}};
    for (const auto& turn : turns) EXPECT_EQ(gate.PumpDue(turn.Now), turn.Due) << "at " << turn.Now << " ms";
}

// Full pumps counted through a virtual joystick, which SDL updates at each of them.
class SdlPumpTest : public SdlDummyPlatform {
protected:
    void SetUp() override
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = 2;
        desc.name = "Counting Pad";
        desc.userdata = &pumps;
        desc.Update = [](void* pumped) { ++*static_cast<int*>(pumped); };
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        id = SDL_JoystickInstanceID(joystick);
        pumps = 0;
    }
    void TearDown() override
    {
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
        if (joystick != nullptr) SDL_JoystickClose(joystick);
    }

    int pumps = 0;
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID id = -1;
};

// The game's pacing turns the loop every millisecond or less; each turn raises the idle event,
// and only the first turn and one per longest gap pump in full.
TEST_F(SdlPumpTest, TheLoopRaisesIdleAtEveryTurnAndPumpsOncePerLongestGap)
{
    platform::Application& app = platform.App();
    int idleCalls = 0;
    const Uint64 start = SDL_GetTicks64();
    Uint64 last = start;
    app.OnIdle = [&](bool& done) {
        done = false;
        ++idleCalls;
        SDL_Delay(1);
        last = SDL_GetTicks64();
        if (last - start >= 3 * EventGate::LongestGapMs) window.Close();
    };
    app.Run();
    const auto gaps = static_cast<int>((last - start) / EventGate::LongestGapMs);
    EXPECT_GE(pumps, 2);
    EXPECT_LE(pumps, gaps + 1) << "over " << last - start << " ms";
    EXPECT_GT(idleCalls, 2 * pumps);
}

// A quit asked for by a signal is only seen by a pump: the pump once the longest gap is over
// still ends the loop.
TEST_F(SdlPumpTest, ATerminationSignalEndsTheLoopBetweenInputs)
{
    platform::Application& app = platform.App();
    constexpr int Guard = 2000;  // far more 1 ms turns than one longest gap holds
    int idleCalls = 0;
    app.OnIdle = [&](bool& done) {
        done = false;
        if (++idleCalls == 2) std::raise(SIGTERM);
        SDL_Delay(1);
        if (idleCalls == Guard) window.Close();
    };
    app.Run();
    EXPECT_LT(idleCalls, Guard) << "the signal's quit was never seen";
    EXPECT_GT(idleCalls, 2);
}

}  // namespace
