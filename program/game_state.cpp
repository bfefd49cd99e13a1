/*
 * Copies the form's changing state out into a plain value and back in, both ways through one loop
 * that pairs pool objects with copies by index.
 */
#include "program/game_state.h"

#include "game/Unit1.h"

namespace program {

namespace {

template <typename Pool, typename Copies, typename Copy>
void Each(Pool& pool, Copies& copies, Copy copy)
{
    // The pool's size sets the range, so copies needs at least as many places.
    for (std::size_t i = 0; i < pool.size(); ++i) copy(*pool[i], copies[i]);
}

}  // namespace

GameState Capture(const TForm1& form, long frame)
{
    GameState state;
    state.Frame = frame;
    state.Playing = form.Playing;
    state.Ready = form.Ready;
    const auto take = [](const auto& object, auto& copy) { copy = object; };
    Each(form.Charas, state.Charas, take);
    Each(form.Blocks, state.Blocks, take);
    Each(form.Guns, state.Guns, take);
    state.KeyD = *form.KeyD;
    state.Pad = form.DDIDEX1.State;
    return state;
}

void Restore(TForm1& form, const GameState& state)
{
    form.Playing = state.Playing;
    form.Ready = state.Ready;
    // Assigns through the pool's pointers, so pointers held elsewhere to these objects stay valid.
    const auto put = [](auto& object, const auto& copy) { object = copy; };
    Each(form.Charas, state.Charas, put);
    Each(form.Blocks, state.Blocks, put);
    Each(form.Guns, state.Guns, put);
    *form.KeyD = state.KeyD;
    form.DDIDEX1.State = state.Pad;
}

}  // namespace program
