#pragma once

#include <cmath>

// Whole pixels for a position: halves go to the even neighbour (the default rounding mode), so
// 2.5 gives 2 and 3.5 gives 4.
inline int Round(double value)
{
    return static_cast<int>(std::nearbyint(value));
}
