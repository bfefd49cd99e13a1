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
