#pragma once

#include <cstdint>

#include "game/Rounding.h"

// Places an object's integer hit box (the hero's or a shot's): its edges are the offsets from the
// rounded position, its centre the truncated mean of its edges.
template <typename Object>
void PlaceHitBox(Object& object)
{
    const std::int32_t x = Round(object.X);
    const std::int32_t y = Round(object.Y);
    object.HitLeft = x + object.HitOffLeft;
    object.HitTop = y + object.HitOffTop;
    object.HitRight = x + object.HitOffRight;
    object.HitBottom = y + object.HitOffBottom;
    object.CenterX = (object.HitLeft + object.HitRight) / 2;
    object.CenterY = (object.HitTop + object.HitBottom) / 2;
}
