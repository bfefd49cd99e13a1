#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/Unit1.h"
#include "platform/backends/headless/headless.h"
#include "replay/keys.h"
#include "replay/script.h"
#include "replay/trace.h"
#include "support/held_devices.h"

namespace {

// What one frame left: the trace's hero part and the controls.
struct Seen {
    std::string Hero;
    TJoyKeyD Input;
    int JoyCount;
};

// The real game on the headless platform, its devices held frame by frame as a script says, with
// a controller plugged in from the start; frames are played a run at a time so that a test can
// unplug it.
class PadGame {
public:
    explicit PadGame(const std::string& scriptText) : script_(Parse(scriptText))
    {
        platform_.Devices().AddController(replay::ScriptPadName, false);
        platform_.Devices().KeepCalls = false;
        platform_.Clock().CurrentFolderPath = TAVRIN_BINARY_DIR;
        form_ = std::make_unique<TForm1>(platform_);
    }

    void Play(long frames)
    {
        platform::headless::HeadlessDisplay& display = *platform_.Screen();
        for (long played = 0; played < frames; ++played) {
            const long frame = static_cast<long>(seen_.size()) + 1;
            HoldOnDevices(platform_, script_.InputAt(frame));
            const int flips = display.Flips;
            while (display.Flips == flips) platform_.Headless().IdleOnce();
            const std::string line = replay::TraceLine(frame, *form_, {});
            const auto from = line.find("\"hero\":");
            seen_.push_back({line.substr(from, line.find(",\"shots\":") - from), *form_->KeyD, form_->DDIDEX1.JoyCount});
        }
    }
    platform::headless::ScriptedController& Pad() { return platform_.Devices().Controller(0); }
    // Frame n, from 1.
    const Seen& At(long frame) const { return seen_.at(static_cast<std::size_t>(frame - 1)); }
    const TChara& Hero() { return *form_->Charas[0]; }

private:
    static replay::Script Parse(const std::string& text)
    {
        std::istringstream in(text);
        return replay::ParseScript(in);
    }

    replay::Script script_;
    platform::headless::HeadlessPlatform platform_;
    std::unique_ptr<TForm1> form_;
    std::vector<Seen> seen_;
};

// Frames 1 to 19 bring the hero down to the floor; from frame 20 the controller's jump button is
// held. The controller is unplugged after frame 25, in the middle of the rise.
constexpr long Unplugged = 26;

// Unplugged in a held jump, the controller reads nothing: the jump ends as if the button had been
// let go in that frame, the keyboard goes on working alone, and the same controller plugged in
// again drives the hero once more.
TEST(ControllerUnplugged, InAHeldJumpLetsGoAndTheKeyboardGoesOn)
{
    PadGame game("19\n41 pad.b1\n20 x\n40\n20 pad.b1\n20\n");
    // The same jump let go by hand at the frame of the unplugging.
    PadGame letGo("19\n6 pad.b1\n");
    game.Play(Unplugged - 1);
    letGo.Play(60);
    EXPECT_TRUE(game.At(Unplugged - 1).Input.JoyOn);
    EXPECT_EQ(game.At(Unplugged - 1).Input.Btn1, 1);

    game.Pad().Attached = false;
    game.Play(60 - Unplugged + 1);
    for (long frame = Unplugged; frame <= 60; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_FALSE(game.At(frame).Input.JoyOn);
        EXPECT_EQ(game.At(frame).Input.Btn1, 0);
        EXPECT_EQ(game.At(frame).Hero, letGo.At(frame).Hero);
        EXPECT_EQ(game.At(frame).JoyCount, 1) << "the slot stays the controller's";
    }
    ASSERT_TRUE(game.Hero().OnGround) << "landed before the keyboard's turn";

    // Frames 61 to 80: X on the keyboard jumps while the controller is away.
    game.Play(20);
    EXPECT_EQ(game.At(61).Input.Push1, 1);
    EXPECT_FALSE(game.At(70).Input.JoyOn);
    EXPECT_FALSE(game.Hero().OnGround);

    // Plugged in again at frame 100: it is found at the next read and acquired, and reads from
    // the frame after.
    game.Play(19);
    game.Pad().Attached = true;
    game.Play(41);
    EXPECT_FALSE(game.At(100).Input.JoyOn);
    EXPECT_TRUE(game.At(101).Input.JoyOn);
    EXPECT_EQ(game.At(121).Input.Push1, 1) << "the controller's jump button works again";
    EXPECT_FALSE(game.Hero().OnGround);
    EXPECT_EQ(game.At(121).JoyCount, 1);
}

// Pulled out and put back every five frames while its stick is held right: the stick reads in
// every frame in which the controller does, and the keyboard's arrow holds whatever the
// controller does.
TEST(ControllerUnplugged, OnAndOffAgainAndAgain)
{
    PadGame padOnly("19\n200 pad.x=32767\n");
    PadGame withKeys("19\n200 pad.x=32767 right\n");
    padOnly.Play(19);
    withKeys.Play(19);
    for (long frame = 20; frame <= 219; ++frame) {
        const bool plugged = (frame / 5) % 2 == 0;
        padOnly.Pad().Attached = plugged;
        withKeys.Pad().Attached = plugged;
        padOnly.Play(1);
        withKeys.Play(1);
        SCOPED_TRACE(frame);
        const Seen& pad = padOnly.At(frame);
        EXPECT_EQ(pad.Input.AxisX, pad.Input.JoyOn ? 1 : 0);
        if (!plugged) {
            EXPECT_FALSE(pad.Input.JoyOn);
        }
        EXPECT_EQ(withKeys.At(frame).Input.AxisX, 1);
    }
    // A controller back in its slot reads again within two frames of each plugging.
    int reads = 0;
    for (long frame = 20; frame <= 219; ++frame) reads += padOnly.At(frame).Input.JoyOn;
    EXPECT_GE(reads, 60);
}

}  // namespace
