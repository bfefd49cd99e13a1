#include "shots/GunUnit.h"

#include "game/Rounding.h"

namespace {

// The hit box's edges and centre follow the rounded position.
void PlaceHitBox(TGun& gun)
{
    const std::int32_t x = Round(gun.X);
    const std::int32_t y = Round(gun.Y);
    gun.HitLeft = x + gun.HitOffLeft;
    gun.HitTop = y + gun.HitOffTop;
    gun.HitRight = x + gun.HitOffRight;
    gun.HitBottom = y + gun.HitOffBottom;
    gun.CenterX = (gun.HitLeft + gun.HitRight) / 2;
    gun.CenterY = (gun.HitTop + gun.HitBottom) / 2;
}

}  // namespace

void TGun::SetUp(std::uint8_t kind, std::uint8_t facingRight, double x, double y, double vx, double vy,
                 std::uint8_t owner)
{
    X = x;
    Y = y;
    VX = vx;
    VY = vy;
    Kind = kind;
    Owner = owner;
    FacingRight = facingRight;
    AnimCount = 0;
    switch (Kind) {
    case gkNormal:
        SetHitBox(13, 17, 18, 20);
        HalfSize = 4;
        break;
    case gkMedium:
        SetHitBox(12, 15, 19, 22);
        HalfSize = 5;
        break;
    case gkCharged:
        SetHitBox(12, 15, 19, 22);
        HalfSize = 14;
        Timer = 12;
        break;
    default:
        break;
    }
    PlaceHitBox(*this);
}

void TGun::SetHitBox(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    HitOffLeft = left;
    HitOffTop = top;
    HitOffRight = right;
    HitOffBottom = bottom;
}

void TGun::SetSpeed(double vx, double vy)
{
    VX = vx;
    VY = vy;
}

void TGun::Step()
{
    // Only the charged shot animates: its picture runs through eight frames.
    if (Kind == gkCharged) {
        ++AnimCount;
        if (AnimCount > 7) AnimCount = 0;
    }
    if (Timer > 0) --Timer;
    X = X + VX;
    Y = Y + VY;
    PlaceHitBox(*this);
}

void TGun::SetKind(std::uint8_t kind)
{
    Kind = kind;
    // A freed slot must not carry a charged shot's timer into its next life.
    if (Kind == gkFreeSlot) Timer = 0;
}
