/*
 * Lays the stage map out on the back surface, drawing each cell's value as a tile pattern.
 */
#include "game/StageUnit.h"
#include "game/Unit1.h"

void TForm1::DrawBack()
{
    for (std::size_t r = 0; r < StageRows; ++r)
        for (std::size_t c = 0; c < StageColumns; ++c)
            DXImageListBack.Items(0).Draw(DXDraw1->BackSurface(), TileSize * static_cast<int>(c),
                                          TileSize * static_cast<int>(r), StageMap[r][c]);
}
