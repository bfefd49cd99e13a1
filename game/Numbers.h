#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/scene.h"

// The numbers a reader of the game looks for first. The scene's size, which the backends share,
// is platform::SceneWidth x platform::SceneHeight (platform/scene.h).

// The form's pools: created once with the form, never grown or shrunk.
inline constexpr std::size_t CharaPoolSize = 1;
inline constexpr std::size_t BlockPoolSize = 48;
inline constexpr std::size_t GunPoolSize = 48;

// TGun::Kind: the three shots the hero fires, and the mark of a free slot of the shot pool.
enum TGunKind : std::uint8_t { gkNormal = 0, gkMedium = 1, gkCharged = 2, gkFreeSlot = 255 };

// The cells of the hero's sheet (normal.dxg's first picture, 32 x 32 each, numbered row by row
// from 0), shared by his drawing, the shots' table and the program's icon. Each walking, climbing
// and sliding pose is followed by its next phases; the charge's colour variants of a pose sit
// CharaColourStep and twice that cells on.
enum TCharaPattern : int {
    cpStand = 3,
    cpIdle = 4,
    cpFirstStep = 5,
    cpWalk = 6,  // phases 6, 7, 8
    cpJump = 9,
    cpShoot = 10,
    cpWalkShoot = 11,  // phases 11, 12, 13
    cpJumpShoot = 14,
    cpClimb = 15,  // phases 15, 16
    cpLadderShoot = 17,
    cpLadderTop = 18,
    cpNormalShot = 29,
    cpMediumShot = 39,
    cpSlide = 40,  // its colour variants 41, 42
    cpChargedShotReady = 47,
    cpChargedShotFlying = 48,  // turns with 49
};
inline constexpr int CharaColourStep = 10;
