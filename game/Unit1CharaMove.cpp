#include "chara/CharaTuning.h"
#include "game/Unit1.h"
#include "shots/ShotTable.h"

namespace {

using TGuns = decltype(TForm1::Guns);

bool Within(double low, double value, double high) { return low < value && value < high; }

// The first active ladder whose width holds the hit box's centre (from the end of the last
// step) and whose rows pass `rows`; edges never count.
template <typename Rows>
const TBlock* FirstLadder(const TBlocks& blocks, const TChara& chara, Rows rows)
{
    for (const auto& block : blocks)
        if (block->Active && block->Kind != 0 && Within(block->Left, chara.CenterX, block->Right) && rows(*block))
            return block.get();
    return nullptr;
}

// A ladder whose rows hold `row` strictly inside.
auto RowInside(double row)
{
    return [row](const TBlock& b) { return Within(b.Top, row, b.Bottom); };
}

void Grab(TChara& chara, const TBlock& ladder, float vy)
{
    chara.SetGravityOn(false);
    chara.SetX(static_cast<float>(ladder.Left - chara_tuning::LadderGrabLeft));
    chara.SetVX(0);
    chara.SetVY(vy);
    chara.SetOnLadder(true);
}

void Climb(TChara& chara, const TJoyKeyD& keys, const TBlocks& blocks)
{
    const double y = chara.Y;
    if (keys.AxisY == 1 || keys.AxisY == -1) {
        chara.SetVY(static_cast<float>(keys.AxisY));
        chara.SetClimbCount(chara.ClimbCount + 1);
    } else {
        chara.SetVY(0);
    }
    chara.SetVX(0);
    chara.SetLadderTop(!FirstLadder(blocks, chara, RowInside(y + chara_tuning::LadderUpperBodyRow)));

    const auto held = [&](const TBlock& b) {
        return b.Bottom > y + chara.InsetTop && b.Top < y + chara.Height - chara_tuning::LadderHoldUpTo;
    };
    if (FirstLadder(blocks, chara, held)) return;
    // Climbed out at the top: the feet go onto the ladder's top row.
    const TBlock* top = FirstLadder(blocks, chara, RowInside(y + chara.Height - chara_tuning::LadderClimbOutRow));
    if (!top) return;
    chara.SetGravityOn(true);
    chara.SetVY(0);
    chara.SetY(static_cast<float>(top->Top - chara.Height + 1));
    chara.SetOnLadder(false);
}

void LadderStep(TChara& chara, const TJoyKeyD& keys, const TBlocks& blocks)
{
    const double y = chara.Y;
    if (chara.OnLadder) {
        Climb(chara, keys, blocks);
    } else if (keys.AxisY == 1) {
        // A ladder right under the feet.
        const TBlock* ladder = FirstLadder(blocks, chara, RowInside(y + chara.Height + 1));
        if (!ladder) return;
        Grab(chara, *ladder, 1.0f);
        const std::int32_t grabbedAt = ladder->Top - chara_tuning::LadderGrabAbove;
        if (grabbedAt > y) chara.SetY(static_cast<float>(grabbedAt));
    } else if (keys.AxisY == -1) {
        // A ladder at the height of the body's top.
        const TBlock* ladder = FirstLadder(blocks, chara, RowInside(y + chara.InsetTop));
        if (ladder) Grab(chara, *ladder, -1.0f);
    }
}

void JumpStep(TChara& chara, const TJoyKeyD& keys)
{
    // Jump with down held asks for a slide instead.
    if (keys.Push1 == 1 && keys.AxisY == 1) {
        chara.Slide();
        return;
    }
    if (keys.Push1 == 1) chara.Jump();
    if (keys.Btn1 == 0 && !chara.OnGround) chara.JumpRelease();
}

// A climber stops and may turn to shoot.
void TurnOnLadder(TChara& chara, const TJoyKeyD& keys)
{
    if (!chara.OnLadder) return;
    if (keys.AxisX == 1) {
        chara.SetFacingRight(true);
        chara.SetClimbCount(chara_tuning::ClimbCountFacingRight);
    } else if (keys.AxisX == -1) {
        chara.SetFacingRight(false);
        chara.SetClimbCount(0);
    }
    chara.SetVY(0);
}

void Fire(TGuns& guns, const TChara& chara, std::uint8_t kind)
{
    const TShotKind& spawn = *FindShotKind(kind);
    const bool right = chara.FacingRight;
    const double x = double(chara.X) + (right ? spawn.SpawnRight : spawn.SpawnLeft);
    // In the air or on a ladder the gun is held higher.
    const double y = chara.OnGround && !chara.OnLadder ? double(chara.Y) : double(chara.Y) - chara_tuning::GunRaised;
    const std::uint8_t facing = spawn.TakesFacing ? static_cast<std::uint8_t>(right) : 1;
    const double vx = right ? spawn.SpeedRight : spawn.SpeedLeft;
    for (auto& gun : guns) {
        if (gun->Kind != gkFreeSlot) continue;
        gun->SetUp(kind, facing, x, y, vx, 0.0, chara.CharaNo);
        return;
    }
}

// Asks for a shot and fires it when the character accepts; tells whether it did.
bool Shot(TChara& chara, const TJoyKeyD& keys, TGuns& guns, std::uint8_t kind)
{
    chara.Shoot();
    if (chara.ShootTime != TChara::ShootSteps) return false;
    TurnOnLadder(chara, keys);
    Fire(guns, chara, kind);
    return true;
}

void ChargeStep(TChara& chara, const TJoyKeyD& keys, TGuns& guns)
{
    if (keys.Btn0 == 1) {
        if (chara.Charge > chara_tuning::ChargeCycleTop) chara.SetCharge(chara_tuning::ChargeCycleBack);
        chara.SetCharge(chara.Charge + 1);
        return;
    }
    if (chara.Charge > TChara::FullCharge)
        Shot(chara, keys, guns, gkCharged);
    else if (chara.Charge > TChara::MediumCharge)
        Shot(chara, keys, guns, gkMedium);
    chara.SetCharge(0);
}

}  // namespace

void TForm1::CharaMove(std::uint8_t index)
{
    TChara& chara = *Charas[index];
    const TJoyKeyD& keys = *KeyD;

    if (keys.AxisX == 1)
        chara.WalkRight();
    else if (keys.AxisX == -1)
        chara.WalkLeft();
    else
        chara.Stand();

    // While the shooting timer runs the character can neither grab nor climb a ladder.
    if (chara.ShootTime == 0) LadderStep(chara, keys, Blocks);
    JumpStep(chara, keys);
    if (keys.Push0 == 1 && Shot(chara, keys, Guns, gkNormal)) chara.SetCharge(1);
    ChargeStep(chara, keys, Guns);
    chara.Move(Blocks);
}
