/*
 * Plays a script to its last frame once, then copies the hero, guns and key state reached there,
 * so that Restore() can return to that situation without a replay.
 */
#include "bench/bench_game.h"

#include <sstream>

#include "platform/pictures/draw_watch.h"

namespace {

replay::Script Parse(const std::string& text)
{
    std::istringstream in(text);
    return replay::ParseScript(in);
}

}  // namespace

BenchGame::BenchGame(const std::string& script, int clientWidth, int clientHeight)
    : BenchGame(Parse(script), clientWidth, clientHeight)
{
}

// The script is passed on without std::move because the body still reads its FrameCount().
BenchGame::BenchGame(replay::Script script, int clientWidth, int clientHeight)
    : session_(script, {TAVRIN_BINARY_DIR, clientWidth, clientHeight})
{
    session_.Run(script.FrameCount(), [](const replay::FrameView&) {});
    // The runner's draw listener is not part of the game.
    platform::WatchOf(*Form().DXDraw1).OnDraw = nullptr;
    // Without this first copy, a Restore() before any Save() would write back value-initialized
    // members.
    Save();
}

void BenchGame::Save()
{
    hero_ = *Form().Charas[0];
    for (std::size_t i = 0; i < guns_.size(); ++i) guns_[i] = *Form().Guns[i];
    keys_ = *Form().KeyD;
}

// Assigns into the form's existing objects, so pointers to them stay valid.
void BenchGame::Restore()
{
    *Form().Charas[0] = hero_;
    for (std::size_t i = 0; i < guns_.size(); ++i) *Form().Guns[i] = guns_[i];
    *Form().KeyD = keys_;
}
