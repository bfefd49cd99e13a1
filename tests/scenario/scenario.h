#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/chara_print.h"
#include "tools/tavrin-replay/replay_session.h"

// What one presented frame left behind, copied out of the form.
struct FrameState {
    long Frame = 0;
    TJoyKeyD Input{};
    TChara Hero{};
    std::vector<std::pair<int, TGun>> Shots;  // live slots, in slot order
    std::vector<TGun> Pool;                   // every slot, free ones with their last values
    std::vector<replay::DrawRecord> Draws;
};

// The number of frames a script holds.
inline long FrameCount(const std::string& scriptText)
{
    std::istringstream in(scriptText);
    return replay::ParseScript(in).FrameCount();
}

// Every frame of a script played through the real game on the headless platform, from the
// build directory's picture files. Frame n is element n - 1.
class Played {
public:
    explicit Played(const std::string& scriptText, long frames = -1)
    {
        std::istringstream in(scriptText);
        replay::Script script = replay::ParseScript(in);
        const long count = frames < 0 ? script.FrameCount() : frames;
        replay::Session session(std::move(script), {TAVRIN_BINARY_DIR, platform::SceneWidth, platform::SceneHeight});
        session.Run(count, [this](const replay::FrameView& view) {
            FrameState state;
            state.Frame = view.Frame;
            state.Input = *view.Form.KeyD;
            state.Hero = *view.Form.Charas[0];
            for (std::size_t slot = 0; slot < GunPoolSize; ++slot) {
                const TGun& gun = *view.Form.Guns[slot];
                if (gun.Kind != gkFreeSlot) state.Shots.emplace_back(slot, gun);
                state.Pool.push_back(gun);
            }
            state.Draws = view.Draws;
            frames_.push_back(std::move(state));
        });
    }

    const FrameState& operator[](long frame) const { return frames_.at(static_cast<std::size_t>(frame - 1)); }
    const TChara& Hero(long frame) const { return (*this)[frame].Hero; }
    long Count() const { return static_cast<long>(frames_.size()); }

    // The first frame from `from` on whose hero meets the condition, or 0.
    template <typename Condition>
    long FirstFrame(Condition condition, long from = 1) const
    {
        for (long f = from; f <= Count(); ++f)
            if (condition(Hero(f))) return f;
        return 0;
    }

private:
    std::vector<FrameState> frames_;
};

// Scripts that bring the hero somewhere on the stage, to start a scenario from. Each ends on
// the frame its comment names, with the hero where it says.
namespace route {

// Frame 19: has just landed on the screen's bottom at (50, 193), facing right.
inline const std::string OnFloor = "19\n";
// Frame 42: has walked right into the first block's side: X = 72, right still held.
inline const std::string AgainstFirstBlock = OnFloor + "23 right\n";
// Frame 75: has jumped over that side and landed on the first block at (108, 161), walking right.
inline const std::string OnFirstBlock = AgainstFirstBlock + "32 right x\n1 right\n";
// Frame 146: has climbed the ladder from there and stepped off onto its top at (103, 81).
inline const std::string OnLadderTop = OnFirstBlock + "5\n66 up\n";

}  // namespace route
