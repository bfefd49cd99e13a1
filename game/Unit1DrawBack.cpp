#include "game/StageUnit.h"
#include "game/Unit1.h"

void TForm1::DrawBack()
{
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 16; ++c)
            DXImageListBack.Items(0).Draw(DXDraw1->BackSurface(), 16 * c, 16 * r, StageMap[r][c]);
}
