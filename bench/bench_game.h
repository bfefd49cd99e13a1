#pragma once

#include <array>
#include <string>

#include "tools/tavrin-replay/replay_session.h"

// The real game on the headless platform, played by an input script up to the situation a
// benchmark measures, which it can save and put back between timed runs.
class BenchGame {
public:
    explicit BenchGame(const std::string& script, int clientWidth = platform::SceneWidth, int clientHeight = platform::SceneHeight);

    TForm1& Form() { return session_.Form(); }
    platform::headless::HeadlessPlatform& Platform() { return session_.Platform(); }

    // The hero, the shots and the controls: everything a simulation step changes.
    void Save();
    void Restore();

private:
    BenchGame(replay::Script script, int clientWidth, int clientHeight);

    replay::Session session_;
    TChara hero_{};
    std::array<TGun, GunPoolSize> guns_{};
    TJoyKeyD keys_{};
};
