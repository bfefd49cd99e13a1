#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "game/Numbers.h"

// Hit box edges, offset from the shot's rounded position.
struct THitOffsets {
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Right;
    std::int32_t Bottom;
};

// One picture of a shot's life: shown while the shot's Timer is above TimerAbove (the first such
// row decides); the pattern, advanced by AnimCount / AnimStep when AnimStep is not 0; drawn as
// stored, or mirrored left to right when ByFacing and the shot faces left.
struct TShotPicture {
    std::int32_t TimerAbove;
    int Pattern;
    int AnimStep;
    bool ByFacing;
};

// Any Timer at all.
inline constexpr std::int32_t Always = std::numeric_limits<std::int32_t>::min();

// One row of the table: everything about one kind of shot, read by its set-up and step, by the hero's fire, by the
// steering and by the drawing.
struct TShotKind {
    // Set-up: the hit box, the half width the off-screen test uses, and the timer (0: the slot
    // keeps its own, which a freed slot holds at 0).
    THitOffsets HitBox;
    std::int32_t HalfSize;
    std::int32_t StartTimer = 0;
    // Fired by the hero: x from his frame's, facing right and left; the speed each way; whether
    // the shot takes his facing (otherwise it faces right and only its speed tells its way).
    double SpawnRight;
    double SpawnLeft;
    double SpeedRight;
    double SpeedLeft;
    bool TakesFacing = false;
    // Steering while the timer runs: at SteerAt it flies off at SteerSpeed by its facing, at
    // WidenAt its hit box becomes WideHitBox; 0: never.
    std::int32_t SteerAt = 0;
    double SteerSpeed = 0;
    std::int32_t WidenAt = 0;
    THitOffsets WideHitBox{};
    // AnimCount runs 1 to 7 and round to 0, one a step.
    bool Animates = false;
    // In order; the last row shows Always.
    std::array<TShotPicture, 3> Pictures;

    const TShotPicture& PictureFor(std::int32_t timer) const
    {
        for (const TShotPicture& picture : Pictures)
            if (timer > picture.TimerAbove) return picture;
        return Pictures.back();
    }
};

// The table, one row by kind: gkNormal, gkMedium, gkCharged.
inline constexpr std::array<TShotKind, 3> ShotKinds{{
    // Flies at once.
    {.HitBox = {13, 17, 18, 20},
     .HalfSize = 4,
     .SpawnRight = 20,
     .SpawnLeft = -18,
     .SpeedRight = 4.0,
     .SpeedLeft = -4.0,
     .Pictures = {{{Always, cpNormalShot, 0, false}}}},
    // Flies at once.
    {.HitBox = {12, 15, 19, 22},
     .HalfSize = 5,
     .SpawnRight = 19,
     .SpawnLeft = -19,
     .SpeedRight = 4.0,
     .SpeedLeft = -4.0,
     .Pictures = {{{Always, cpMediumShot, 0, false}}}},
    // Gathers where it was fired (the same picture whichever way it faces), flies off when its
    // timer reads 8, and at the timer's end widens its hit box and turns between its two
    // flying pictures every four steps.
    {.HitBox = {12, 15, 19, 22},
     .HalfSize = 14,
     .StartTimer = 12,
     .SpawnRight = 19,
     .SpawnLeft = -19,
     .SpeedRight = 0.0,
     .SpeedLeft = 0.0,
     .TakesFacing = true,
     .SteerAt = 8,
     .SteerSpeed = 6.0,
     .WidenAt = 1,
     .WideHitBox = {2, 16, 28, 23},
     .Animates = true,
     .Pictures = {{{4, cpMediumShot, 0, false}, {0, cpChargedShotReady, 0, true}, {Always, cpChargedShotFlying, 4, true}}}},
}};

// The row of a kind; nullptr for a kind that is none of the three (a free slot among them).
constexpr const TShotKind* FindShotKind(std::uint8_t kind)
{
    return kind < ShotKinds.size() ? &ShotKinds[kind] : nullptr;
}
