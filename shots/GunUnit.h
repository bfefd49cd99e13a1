/*
 * Holds one shot's position, speed, kind, hit box and timer. SetUp and Step finish by placing the
 * hit box; the setters only store their values.
 */
#pragma once

#include <cstdint>

#include "game/Numbers.h"

// One shot of the pool. Kind gkFreeSlot marks a free slot. A new object is all zeros.
class TGun {
public:
    double X;
    double Y;
    double VX;
    double VY;
    std::uint8_t Kind;
    std::uint8_t Owner;
    // Offsets of the hit box edges, stored by SetHitBox.
    std::int32_t HitOffLeft;
    std::int32_t HitOffTop;
    std::int32_t HitOffRight;
    std::int32_t HitOffBottom;
    std::int32_t HitTop;
    std::int32_t HitBottom;
    std::int32_t HitLeft;
    std::int32_t HitRight;
    std::int32_t CenterX;
    std::int32_t HalfSize;
    std::int32_t CenterY;
    std::uint8_t AnimCount;
    // Step counts it down to 0, and SetKind clears it when the slot is freed.
    std::int32_t Timer;
    std::uint8_t FacingRight;

    void SetUp(std::uint8_t kind, std::uint8_t facingRight, double x, double y, double vx, double vy, std::uint8_t owner);
    void SetHitBox(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    void SetSpeed(double vx, double vy);
    void Step();
    void SetKind(std::uint8_t kind);
};
