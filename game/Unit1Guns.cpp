/*
 * Steers shots in flight and draws them, both from the shot table's entry for the gun's kind.
 * GunMove acts at two exact timer values, while DrawGun picks the picture by the same timer. A
 * kind without an entry is neither steered nor drawn.
 */
#include "game/Rounding.h"
#include "game/Unit1.h"
#include "shots/ShotTable.h"

void TForm1::GunMove(std::uint8_t index)
{
    TGun& gun = *Guns[index];
    // A shot is steered only while its timer runs: it flies off, then widens its hit box.
    const TShotKind* shot = FindShotKind(gun.Kind);
    if (shot == nullptr || gun.Timer <= 0) return;
    if (gun.Timer == shot->SteerAt) gun.SetSpeed(gun.FacingRight ? shot->SteerSpeed : -shot->SteerSpeed, 0.0);
    if (gun.Timer == shot->WidenAt) {
        const THitOffsets& box = shot->WideHitBox;
        gun.SetHitBox(box.Left, box.Top, box.Right, box.Bottom);
    }
}

void TForm1::DrawGun(const TGun& gun)
{
    const platform::Picture* picture = CharaPicture(gun.Owner);
    const TShotKind* shot = FindShotKind(gun.Kind);
    if (picture == nullptr || shot == nullptr) return;

    const TShotPicture& shown = shot->PictureFor(gun.Timer);
    // An AnimStep of 0 means one still pattern and keeps the division defined; a step of 4 with
    // AnimCount 9 adds 2.
    const int pattern = shown.Pattern + (shown.AnimStep != 0 ? gun.AnimCount / shown.AnimStep : 0);
    platform::Surface& surface = DXDraw1->BackSurface();
    if (shown.ByFacing && gun.FacingRight == 0)
        picture->DrawMirrored(surface, Round(gun.X), Round(gun.Y), pattern);
    else
        picture->Draw(surface, Round(gun.X), Round(gun.Y), pattern);
}
