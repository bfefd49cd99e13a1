#include "game/BlockUnit.h"

void TBlock::SetUp(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom, std::uint8_t kind)
{
    // The centres are stored so that collision compares against them without recomputing.
    CenterX = (left + right) / 2;
    CenterY = (top + bottom) / 2;
    Top = top;
    Bottom = bottom;
    Left = left;
    Right = right;
    Active = true;
    Kind = kind;
}

void TBlock::SetActive(bool active) { Active = active; }
