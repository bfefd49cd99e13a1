#pragma once

#include <memory>
#include <span>

#include "chara/CharaUnit.h"
#include "game/BlockUnit.h"
#include "game/StageUnit.h"
#include "support/chara_print.h"

// 48 block slots as the form holds them: the given blocks from slot 0 on, the rest inactive.
inline TBlocks BlocksOf(std::span<const TBlockLayout> layouts)
{
    TBlocks blocks;
    for (auto& block : blocks) block = std::make_unique<TBlock>();
    std::size_t slot = 0;
    for (const TBlockLayout& layout : layouts) blocks[slot++]->SetUp(layout.Left, layout.Top, layout.Right, layout.Bottom, layout.Kind);
    return blocks;
}

// The stage as the scene set-up lays it.
inline TBlocks StageOf() { return BlocksOf(StageBlocks); }

// The hero just set up, in the air, facing right.
inline TChara Hero(float x, float y)
{
    TChara hero{};
    hero.SetUp(1, 0, x, y, true);
    return hero;
}

// The hero set up with its feet on the row y + 31 and moved once, so that it has landed there.
inline TChara Standing(float x, float y, const TBlocks& blocks)
{
    TChara hero = Hero(x, y);
    hero.Move(blocks);
    return hero;
}
