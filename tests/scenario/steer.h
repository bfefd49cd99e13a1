#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "replay/keys.h"
#include "replay/script.h"
#include "tools/tavrin-replay/replay_session.h"

// Plays the game a frame at a time and chooses each further frame's keys from what the frames
// before left, so that a route reaches its goal (the top of a jump, a wall, the ladder) however the
// hero and the stage are tuned; what it held comes out as a script that plays the same run.
class Steer {
public:
    using Goal = std::function<bool(const TChara&)>;

    // Goes on from the end of the script `from`.
    explicit Steer(const std::string& from = "")
        : session_(replay::ParseScript(from), {TAVRIN_BINARY_DIR, platform::SceneWidth, platform::SceneHeight, false}),
          script_(from)
    {
        if (!script_.empty() && script_.back() != '\n') script_ += '\n';
        session_.Run(replay::ParseScript(from).FrameCount(), [this](const replay::FrameView& view) { Saw(view); });
    }

    // Holds the keys (a script line's tokens, "" for none) for at least one frame, until the hero
    // meets the goal after a frame. Within `limit` frames, or the goal is noted as missed and
    // every later step is left out: the script ends where the route went astray.
    Steer& Until(const std::string& keys, const Goal& goal, const std::string& what, long limit = 600)
    {
        if (!Missed.empty()) return *this;
        for (long held = 1; held <= limit; ++held) {
            Hold(keys);
            if (goal(hero_)) return *this;
        }
        Missed = "did not " + what + " within " + std::to_string(limit) + " frames";
        return *this;
    }

    Steer& For(const std::string& keys, long frames)
    {
        if (!Missed.empty()) return *this;
        for (long held = 0; held < frames; ++held) Hold(keys);
        return *this;
    }

    // Walks (or stays) until the frame's X is x, on the way there; missed when a step passes it.
    Steer& WalkTo(float x)
    {
        if (!Missed.empty() || hero_.X == x) return *this;
        const bool right = hero_.X < x;
        Until(right ? "right" : "left", [x, right](const TChara& h) { return right ? h.X >= x : h.X <= x; },
              "walk to X = " + std::to_string(x));
        if (Missed.empty() && hero_.X != x) Missed = "stepped past X = " + std::to_string(x) + " to " + std::to_string(hero_.X);
        return *this;
    }

    const TChara& Hero() const { return hero_; }
    // The script so far: what `from` held and then each frame's keys, frames alike in a row as one
    // line.
    std::string Script() const { return script_ + Lines(); }

    // Empty while every goal was met; otherwise what the route did not do.
    std::string Missed;

private:
    void Saw(const replay::FrameView& view) { hero_ = *view.Form.Charas[0]; }

    void Hold(const std::string& keys)
    {
        const replay::FrameInput input = replay::ParseScript("1 " + keys).InputAt(1);
        for (const replay::ScriptKey& key : replay::ScriptKeys)
            session_.Platform().Clock().SetKeyDown(key.VirtualKey, input.*key.Held);
        session_.Run(1, [this](const replay::FrameView& view) { Saw(view); });
        if (!lines_.empty() && lines_.back().second == keys)
            ++lines_.back().first;
        else
            lines_.emplace_back(1, keys);
    }

    std::string Lines() const
    {
        std::string text;
        for (const auto& [count, keys] : lines_) text += std::to_string(count) + (keys.empty() ? "" : " " + keys) + "\n";
        return text;
    }

    replay::Session session_;
    std::string script_;
    std::vector<std::pair<long, std::string>> lines_;
    TChara hero_{};
};
