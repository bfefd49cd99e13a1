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
    if (const TShotTable* table = ShotTable(Kind)) {
        SetHitBox(table->HitBox.Left, table->HitBox.Top, table->HitBox.Right, table->HitBox.Bottom);
        HalfSize = table->HalfSize;
        if (table->StartTimer != 0) Timer = table->StartTimer;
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
    // An animated shot's picture runs through eight frames.
    const TShotTable* table = ShotTable(Kind);
    if (table != nullptr && table->Animates) {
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
