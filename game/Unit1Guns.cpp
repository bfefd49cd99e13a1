#include <string>

#include "game/Rounding.h"
#include "game/Unit1.h"

void TForm1::GunMove(std::uint8_t index)
{
    TGun& gun = *Guns[index];
    // Only the charged shot is steered: it rests, then flies off, then widens its hit box.
    if (gun.Kind != gkCharged || gun.Timer <= 0) return;
    if (gun.Timer == 8) gun.SetSpeed(gun.FacingRight ? 6.0 : -6.0, 0.0);
    if (gun.Timer == 1) gun.SetHitBox(2, 16, 28, 23);
}

void TForm1::DrawGun(const TGun& gun)
{
    auto* list = dynamic_cast<platform::PictureList*>(FindComponent("DXImageListChara" + std::to_string(gun.Owner)));
    if (list == nullptr) return;
    const platform::Picture& picture = list->Items(0);

    int pattern = 0;
    bool mirrored = false;
    switch (gun.Kind) {
    case gkNormal:
        pattern = 29;
        break;
    case gkMedium:
        pattern = 39;
        break;
    case gkCharged:
        // While it gathers, the charged shot's picture is the same whichever way it faces.
        if (gun.Timer > 4) {
            pattern = 39;
        } else {
            pattern = gun.Timer > 0 ? 47 : 48 + gun.AnimCount / 4;
            mirrored = gun.FacingRight == 0;
        }
        break;
    default:
        return;
    }

    platform::Surface& surface = DXDraw1->BackSurface();
    if (mirrored)
        picture.DrawMirrored(surface, Round(gun.X), Round(gun.Y), pattern);
    else
        picture.Draw(surface, Round(gun.X), Round(gun.Y), pattern);
}
