#pragma once

#include <memory>
#include <span>
#include <tuple>

#include "chara/CharaUnit.h"
#include "game/BlockUnit.h"
#include "game/StageUnit.h"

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

// Every field, in declared order, for comparing whole states.
inline auto Fields(const TChara& c)
{
    return std::tie(c.Width, c.Height, c.X, c.CenterX, c.Y, c.CenterY, c.VX, c.VY, c.CharaNo, c.Kind, c.InsetX,
                    c.InsetTop, c.WalkSpeed, c.JumpSpeed, c.Alive, c.Walking, c.OnLadder, c.LadderTop, c.Sliding,
                    c.OnGround, c.FacingRight, c.GravityOn, c.HitWall, c.ShotCount, c.MaxShots, c.HitLeft, c.HitTop,
                    c.HitRight, c.HitBottom, c.HitOffLeft, c.HitOffTop, c.HitOffRight, c.HitOffBottom, c.IdleCount,
                    c.WalkCount, c.ClimbCount, c.ShootTime, c.SlideTime, c.StepCount, c.Charge);
}
