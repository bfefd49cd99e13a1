#pragma once

#include "platform/display.h"

namespace piclist {

// A picture of a sheet's cells for whoever edits the art: every cell enlarged CellScale times on a
// grey grid, its pattern number written above it, its transparent pixels shown as a checkerboard.
// Cells follow the sheet's order, in rows as wide as the sheet's. A picture without a whole
// pattern raises platform::Error.
inline constexpr int CellScale = 2;
platform::Surface NumberedCells(const platform::Picture& picture);

}  // namespace piclist
