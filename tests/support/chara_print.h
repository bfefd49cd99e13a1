#pragma once

#include <ostream>

#include "chara/CharaUnit.h"

// How a failed comparison of two characters shows each: place and speed, flags, counters.
inline void PrintTo(const TChara& c, std::ostream* os)
{
    *os << "X " << c.X << " Y " << c.Y << " VX " << c.VX << " VY " << c.VY << " hit box " << c.HitLeft << ","
        << c.HitTop << "-" << c.HitRight << "," << c.HitBottom << (c.Alive ? " alive" : "") << (c.Walking ? " walking" : "")
        << (c.OnLadder ? " on a ladder" : "") << (c.LadderTop ? " at its top" : "") << (c.Sliding ? " sliding" : "")
        << (c.OnGround ? " on the ground" : "") << (c.FacingRight ? " facing right" : " facing left")
        << (c.GravityOn ? "" : " without gravity") << (c.HitWall ? " against a wall" : "") << " shots "
        << int{c.ShotCount} << "/" << int{c.MaxShots} << " idle " << c.IdleCount << " walk " << c.WalkCount
        << " climb " << c.ClimbCount << " shoot " << c.ShootTime << " slide " << c.SlideTime << " step "
        << c.StepCount << " charge " << c.Charge;
}
