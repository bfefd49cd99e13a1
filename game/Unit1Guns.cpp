/*
 * Steers and draws a single shot from the table entry of its kind, with the shot's timer picking
 * both the moment of a change and the picture shown. GunMove only sets speed and hit box; GamePlay
 * calls Step after it.
 */
#include "game/Rounding.h"
#include "game/Unit1.h"
#include "shots/ShotTable.h"

void TForm1::GunMove(std::uint8_t index)
{
    TGun& gun = *Guns[index];
    // A shot is steered only while its timer runs: it flies off, then widens its hit box.
    const TShotTable* table = ShotTable(gun.Kind);
    if (table == nullptr || gun.Timer <= 0) return;
    if (gun.Timer == table->SteerAt) gun.SetSpeed(gun.FacingRight ? table->SteerSpeed : -table->SteerSpeed, 0.0);
    if (gun.Timer == table->WidenAt) {
        const THitOffsets& box = table->WideHitBox;
        gun.SetHitBox(box.Left, box.Top, box.Right, box.Bottom);
    }
}

void TForm1::DrawGun(const TGun& gun)
{
    const platform::Picture* picture = CharaPicture(gun.Owner);
    const TShotTable* table = ShotTable(gun.Kind);
    if (picture == nullptr || table == nullptr) return;

    const TShotPicture& shown = table->PictureFor(gun.Timer);
    // An AnimStep of 0 means a still picture and must skip the division; with AnimStep 4, an
    // AnimCount of 9 shows the base pattern plus 2.
    const int pattern = shown.Pattern + (shown.AnimStep != 0 ? gun.AnimCount / shown.AnimStep : 0);
    platform::Surface& surface = DXDraw1->BackSurface();
    if (shown.ByFacing && gun.FacingRight == 0)
        picture->DrawMirrored(surface, Round(gun.X), Round(gun.Y), pattern);
    else
        picture->Draw(surface, Round(gun.X), Round(gun.Y), pattern);
}
