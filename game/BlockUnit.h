#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "game/Numbers.h"

// A collision rectangle of the stage, with inclusive pixel edges. A new block is all zeros, so it
// is inactive.
class TBlock {
public:
    std::int32_t CenterX;
    std::int32_t CenterY;
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Right;
    std::int32_t Bottom;
    bool Active;
    std::uint8_t Kind;  // 0 solid; anything else is a ladder

    void SetUp(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::uint8_t kind);
    void SetActive(bool active);
};

using TBlocks = std::array<std::unique_ptr<TBlock>, BlockPoolSize>;
