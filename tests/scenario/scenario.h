#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/StageUnit.h"
#include "steer.h"
#include "support/jump_facts.h"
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

// A jump held to its top, then let go, and long enough to land again: from the end of a script.
inline std::string HeldJump()
{
    return std::to_string(ArcOf(JumpSteps, 0, 0).RisingSteps) + " x\n" + std::to_string(JumpSteps) + "\n";
}

// Scripts that bring the hero somewhere on the stage, to start a scenario from. Each is steered
// to its goal frame by frame (steer.h), so it ends where its comment says however the hero's jump
// is tuned; the frame it ends at is its script's length (with today's tuning the one named).
namespace route {

// What each route did not do ("OnFirstBlock: did not land ..."); the routes test names them.
inline std::vector<std::string>& Astray()
{
    static std::vector<std::string> missed;
    return missed;
}

inline std::string Kept(const char* name, const Steer& steer)
{
    if (!steer.Missed.empty()) Astray().push_back(std::string(name) + ": " + steer.Missed);
    return steer.Script();
}

// The stage's ladder: its block in the stage's list.
inline const TBlockLayout& Ladder()
{
    return *std::ranges::find_if(StageBlocks, [](const TBlockLayout& block) { return block.Kind == 1; });
}

// The routes below, steered in one run (each program starts from them, and a run's set-up costs
// more than its frames): each is the script up to its goal.
struct Routes {
    std::string OnFloor, AgainstFirstBlock, OnFirstBlock, BelowTheLadder, OnLadderTop;
};

inline const Routes& Steered()
{
    static const Routes routes = [] {
        Routes r;
        Steer steer;
        steer.Until("", [](const TChara& h) { return h.OnGround; }, "land");
        r.OnFloor = Kept("OnFloor", steer);
        steer.Until("right", [](const TChara& h) { return h.HitWall; }, "reach a wall");
        r.AgainstFirstBlock = Kept("AgainstFirstBlock", steer);
        steer.Until("right x", [](const TChara& h) { return h.VY >= 0; }, "reach the jump's top")
            .Until("right", [](const TChara& h) { return h.OnGround; }, "land");
        r.OnFirstBlock = Kept("OnFirstBlock", steer);
        steer.For("", 5);
        const TBlockLayout& ladder = Ladder();
        // Its edges do not count.
        const auto inside = [&ladder](const TChara& h) { return h.CenterX > ladder.Left && h.CenterX < ladder.Right; };
        if (!inside(steer.Hero())) steer.Until(steer.Hero().CenterX < ladder.Left ? "right" : "left", inside, "reach the ladder");
        // Stopped, the first press of a direction turns him without a step.
        if (!steer.Hero().FacingRight)
            steer.For("", 1).Until("right", [](const TChara& h) { return h.FacingRight; }, "turn right");
        if (steer.Missed.empty() && !inside(steer.Hero())) steer.Missed = "stepped out of the ladder's column";
        r.BelowTheLadder = Kept("BelowTheLadder", steer);
        steer.Until("up", [](const TChara& h) { return h.OnLadder; }, "grab the ladder")
            .Until("up", [](const TChara& h) { return h.OnGround; }, "climb out onto its top");
        r.OnLadderTop = Kept("OnLadderTop", steer);
        return r;
    }();
    return routes;
}

// Frame 19: has just landed on the screen's bottom at (50, 193), facing right.
inline const std::string& OnFloor() { return Steered().OnFloor; }
// The frame OnFloor ends at: the hero's first landing, which every run starts with.
inline long Landed() { return FrameCount(OnFloor()); }
// Frame 42: has walked right into the first block's side: X = 72, right still held.
inline const std::string& AgainstFirstBlock() { return Steered().AgainstFirstBlock; }
// Frame 75: has jumped over that side and landed on the first block (Y = 161; X = 108), walking
// right: the jump is held to its top, as high as it goes.
inline const std::string& OnFirstBlock() { return Steered().OnFirstBlock; }
// Frame 80: has stood there a moment (or walked into the ladder's column if he landed outside it,
// and turned right again), standing facing right with his hit box's centre between the ladder's
// edges (X = 108: the centre at 123, the edges 112 and 127).
inline const std::string& BelowTheLadder() { return Steered().BelowTheLadder; }
// Frame 146: has climbed the ladder from there and stepped off onto its top at (103, 81).
inline const std::string& OnLadderTop() { return Steered().OnLadderTop; }

// A route's script walked on to X = x (the frame's left edge), or as far as it got.
inline std::string WalkedTo(const std::string& from, float x) { return Kept("WalkedTo", Steer(from).WalkTo(x)); }

}  // namespace route
