#include <optional>

#include "game/Rounding.h"
#include "game/Unit1.h"

namespace {

// One pose's picture: the pattern, its offset from the frame's rounded position, and whether it
// turns with the character (mirrored with dx negated when facing left) or is drawn as stored.
struct CharaPose {
    int Pattern;
    int Dx;
    int Dy;
    bool ByFacing;
};

// While charging, the picture flashes through the colour variants stored CharaColourStep and twice
// that patterns on: two steps each, plain and first variant up to the full charge, then all three.
int ColourStep(int charge)
{
    if (charge > TChara::FullCharge) return (charge % 6) / 2;
    if (charge > TChara::MediumCharge) return (charge % 4) / 2;
    return 0;
}

// Phases 0, 1, 2, 1 of the walking cycle.
int WalkPhase(int walkCount)
{
    const int w = walkCount / 8;
    if (w == 0) return 0;
    if (w == 2) return 2;
    return 1;
}

int ClimbPhase(int climbCount)
{
    return (climbCount % 16) / 8;
}

// The picture for the character's state: ladder first, then the ground, then the air; within
// each, shooting before charging before the plain poses.
std::optional<CharaPose> ChoosePose(const TChara& chara)
{
    if (chara.Kind != 0) return std::nullopt;

    const int k = ColourStep(chara.Charge);
    const int variant = CharaColourStep * k;
    const bool shooting = chara.ShootTime > 0;
    const bool charging = chara.Charge > TChara::MediumCharge;

    // The climbing pictures never turn: ClimbCount already shows the last facing.
    if (chara.OnLadder) {
        if (shooting) return CharaPose{cpLadderShoot, 0, 0, true};
        if (chara.LadderTop) return CharaPose{cpLadderTop + variant, 0, 0, false};
        return CharaPose{cpClimb + ClimbPhase(chara.ClimbCount) + variant, 0, 0, false};
    }
    if (chara.OnGround) {
        // The slide's colour variants sit right after it.
        if (chara.Sliding) return CharaPose{cpSlide + k, 6, 1, true};
        if (chara.Walking) {
            const int w = WalkPhase(chara.WalkCount);
            if (shooting) return CharaPose{cpWalkShoot + w, 2, 0, true};
            if (charging) return CharaPose{cpWalkShoot + w + variant, 2, 0, true};
            return CharaPose{cpWalk + w, 0, 0, true};
        }
        if (shooting) return CharaPose{cpShoot, 4, 0, true};
        if (charging) return CharaPose{cpShoot + variant, 4, 0, true};
        if (chara.StepCount >= 2 && chara.StepCount <= 5) return CharaPose{cpFirstStep, 0, 0, true};
        if (chara.IdleCount > 123) return CharaPose{cpIdle, 0, 0, true};
        return CharaPose{cpStand, 0, 0, true};
    }
    if (shooting) return CharaPose{cpJumpShoot, 0, 8, true};
    if (charging) return CharaPose{cpJumpShoot + variant, 0, 8, true};
    return CharaPose{cpJump, 0, 8, true};
}

}  // namespace

void TForm1::DrawChara(const TChara& chara)
{
    const std::optional<CharaPose> pose = ChoosePose(chara);
    if (!pose) return;
    const platform::Picture* picture = CharaPicture(chara.CharaNo);
    if (picture == nullptr) return;

    platform::Surface& surface = DXDraw1->BackSurface();
    const int y = Round(chara.Y) + pose->Dy;
    if (pose->ByFacing && !chara.FacingRight)
        picture->DrawMirrored(surface, Round(chara.X) - pose->Dx, y, pose->Pattern);
    else
        picture->Draw(surface, Round(chara.X) + pose->Dx, y, pose->Pattern);
}
