#pragma once

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/tavrin-replay/replay_session.h"

// What one presented frame left behind, copied out of the form.
struct FrameState {
    long Frame = 0;
    TJoyKeyD Input{};
    TChara Hero{};
    std::vector<std::pair<int, TGun>> Shots;  // live slots, in slot order
    std::vector<replay::DrawRecord> Draws;
};

// Every frame of a script played through the real game on the headless platform, from the
// build directory's picture files. Frame n is element n - 1.
class Played {
public:
    explicit Played(const std::string& scriptText, long frames = -1)
    {
        std::istringstream in(scriptText);
        replay::Script script = replay::ParseScript(in);
        const long count = frames < 0 ? script.FrameCount() : frames;
        replay::Session session(std::move(script), {TAVRIN_BINARY_DIR, 256, 224});
        session.Run(count, [this](const replay::FrameView& view) {
            FrameState state;
            state.Frame = view.Frame;
            state.Input = *view.Form.KeyD;
            state.Hero = *view.Form.Charas[0];
            for (int slot = 0; slot < 48; ++slot)
                if (view.Form.Guns[slot]->Kind != 255) state.Shots.emplace_back(slot, *view.Form.Guns[slot]);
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
