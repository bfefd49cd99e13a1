#pragma once

#include "platform/display.h"
#include "tools/piclist/manifest.h"

namespace piclist {

// The sheet with the entry's swaps done. Every swap copies its patterns as the sheet holds them
// (never the result of an earlier swap), maps their colours (unmapped colours and the transparent
// colour stay) and overwrites the target cells. A source or target cell outside the sheet, or a
// swap colour the sheet does not hold anywhere, raises platform::Error at the swap's line.
platform::Surface ApplySwaps(const platform::Surface& sheet, const SheetEntry& entry);

}  // namespace piclist
