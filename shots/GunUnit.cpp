#include "shots/GunUnit.h"

#include "game/HitBox.h"
#include "shots/ShotTable.h"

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
    // Another kind keeps the values it had.
    if (const TShotKind* shot = FindShotKind(Kind)) {
        SetHitBox(shot->HitBox.Left, shot->HitBox.Top, shot->HitBox.Right, shot->HitBox.Bottom);
        HalfSize = shot->HalfSize;
        if (shot->StartTimer != 0) Timer = shot->StartTimer;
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
    // An animated shot's picture runs through eight frames, 0 to LastAnimFrame.
    constexpr std::int32_t LastAnimFrame = 7;
    const TShotKind* shot = FindShotKind(Kind);
    if (shot != nullptr && shot->Animates) {
        ++AnimCount;
        if (AnimCount > LastAnimFrame) AnimCount = 0;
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
