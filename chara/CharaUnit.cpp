#include "chara/CharaUnit.h"

#include "chara/CharaTuning.h"
#include "game/HitBox.h"
#include "platform/scene.h"

// Positions and speeds are floats, but every sum and comparison is formed in double and only
// rounded to float where it is stored: that rounding is part of how the hero moves. His numbers,
// and whose feel each one is, are in chara/CharaTuning.h.

using namespace chara_tuning;

namespace {

// The block reaches strictly into the open span (left, right) across.
bool OverlapsHorizontally(const TBlock& block, double left, double right)
{
    return block.Right > left && block.Left < right;
}

// The block reaches strictly into the open span (top, bottom) down.
bool OverlapsVertically(const TBlock& block, double top, double bottom)
{
    return block.Bottom > top && block.Top < bottom;
}

}  // namespace

void TChara::SetUp(std::uint8_t charaNo, std::uint8_t kind, float x, float y, bool facingRight)
{
    X = x;
    Y = y;
    VX = 0;
    VY = 0;
    CharaNo = charaNo;
    Kind = kind;

    Alive = true;
    Walking = false;
    OnLadder = false;
    LadderTop = false;
    Sliding = false;
    OnGround = false;
    FacingRight = facingRight;
    GravityOn = true;
    HitWall = false;
    ShotCount = 0;

    IdleCount = 0;
    WalkCount = 0;
    ClimbCount = 0;
    ShootTime = 0;
    SlideTime = 0;
    StepCount = 0;
    Charge = 0;

    // Only the hero has a body; any other kind keeps whatever sizes it had.
    if (Kind == 0) {
        Width = FrameSize;
        Height = FrameSize;
        InsetX = BodyInsetX;
        InsetTop = StandingInsetTop;
        WalkSpeed = chara_tuning::WalkSpeed;
        JumpSpeed = chara_tuning::JumpSpeed;
        MaxShots = chara_tuning::MaxShots;
        HitOffLeft = chara_tuning::HitOffLeft;
        HitOffTop = StandingHitOffTop;
        HitOffRight = chara_tuning::HitOffRight;
        HitOffBottom = chara_tuning::HitOffBottom;
    }
    PlaceHitBox(*this);
}

void TChara::Stand()
{
    // A slide keeps its speed without input.
    if (Kind != 0 || Sliding) return;
    IdleCount = IdleCount >= IdleCountWrap ? 0 : IdleCount + 1;
    VX = 0;
    WalkCount = 0;
    StepCount = 0;
    Walking = false;
}

void TChara::WalkRight() { Walk(true); }

void TChara::WalkLeft() { Walk(false); }

void TChara::Walk(bool right)
{
    if (Kind != 0) return;
    // A slide cannot be steered; walking against it ends it below.
    if (Sliding && FacingRight == right) return;
    if (OnLadder) return;
    // The short first step is only taken on the ground.
    if (!OnGround) StepCount = FirstStepPresses;
    if (StepCount >= FirstStepPresses) {
        VX = right ? WalkSpeed : -WalkSpeed;
        Walking = true;
        WalkCount = WalkCount >= WalkCountWrap ? 0 : WalkCount + 1;
    } else {
        ++StepCount;
        if (StepCount == FirstStepNudgeAt)
            X = static_cast<float>(double(X) + (right ? FirstStepNudge : -FirstStepNudge));
    }
    FacingRight = right;
    IdleCount = 0;
    if (Sliding) EndSlide();
}

void TChara::Jump()
{
    if (Kind != 0) return;
    if (OnLadder) {
        // Letting go of a ladder drops the character from where it is.
        GravityOn = true;
        OnLadder = false;
        VY = 0;
    } else if (OnGround) {
        OnGround = false;
        VY = -JumpSpeed;
    }
    if (Sliding) EndSlide();
}

void TChara::JumpRelease()
{
    if (Kind != 0) return;
    // Cutting the rise short makes the height follow how long the button is held.
    if (double(VY) < ReleaseRise) VY = ReleaseRiseStored;
}

void TChara::Shoot()
{
    if (Kind != 0) return;
    if (ShotCount < MaxShots && !Sliding) {
        ShootTime = ShootSteps;
        ++ShotCount;
    }
}

void TChara::Slide()
{
    if (Kind != 0 || !OnGround || Sliding || HitWall) return;
    // The body lowered.
    VX = FacingRight ? SlideSpeed : -SlideSpeed;
    Sliding = true;
    SlideTime = SlideSteps;
    InsetTop = SlidingInsetTop;
    HitOffTop = SlidingHitOffTop;
}

void TChara::ShotDone()
{
    // Counted as a byte: going below 0 wraps and is caught.
    ShotCount = static_cast<std::uint8_t>(ShotCount - 1);
    if (ShotCount > ShotCountWrapped) ShotCount = 0;
}

void TChara::Move(const TBlocks& blocks)
{
    if (ShootTime > 0) --ShootTime;
    if (SlideTime > 0) --SlideTime;
    if (Sliding && SlideTime == 0) EndSlide();
    HitWall = false;
    if (!OnGround && GravityOn) VY = static_cast<float>(double(VY) + Gravity);

    const float nx = static_cast<float>(double(X) + double(VX));
    const float ny = static_cast<float>(double(Y) + double(VY));
    MoveAcross(nx, blocks);
    MoveDown(ny, blocks);

    if (!FindSupport(blocks)) {
        // In the air: no slide, and the next step's horizontal action sets the speed again.
        OnGround = false;
        StopSliding();
    }
    if (HitWall) EndSlide();
    PlaceHitBox(*this);
}

TChara::TBody TChara::BodyAt(double x, double y) const
{
    return {x + InsetX, x + Width - InsetX, y + InsetTop, y + Height - 1};
}

void TChara::MoveAcross(float nx, const TBlocks& blocks)
{
    const TBody body = BodyAt(nx, Y);
    for (const auto& block : blocks) {
        if (!block->Active || block->Kind != 0) continue;
        if (!OverlapsHorizontally(*block, body.Left, body.Right) || !OverlapsVertically(*block, body.Top, body.Feet))
            continue;
        // Equal centres push the character out to the block's right side.
        if (block->CenterX > CenterX)
            X = static_cast<float>(block->Left - Width + InsetX);
        else
            X = static_cast<float>(block->Right - InsetX);
        HitWall = true;
        return;
    }
    // The screen's sides hold the body inside without counting as a wall.
    if (body.Right > platform::SceneWidth)
        X = static_cast<float>(platform::SceneWidth - Width + InsetX);
    else if (body.Left < 0)
        X = static_cast<float>(-InsetX);
    else
        X = nx;
}

void TChara::MoveDown(float ny, const TBlocks& blocks)
{
    const TBody body = BodyAt(X, ny);
    for (const auto& block : blocks) {
        if (!block->Active || !OverlapsHorizontally(*block, body.Left, body.Right)) continue;
        // A ladder only holds feet that crossed its top row in this step, so it can be passed
        // from below and from the sides.
        const bool ladder = block->Kind != 0;
        const bool hit = ladder ? VY > 0 && block->Top + double(VY) + 1 > body.Feet && block->Top < body.Feet
                                : OverlapsVertically(*block, body.Top, body.Feet);
        if (!hit) continue;
        // Equal centres count as a ceiling.
        if (ladder || block->CenterY > CenterY) {
            Y = static_cast<float>(block->Top - Height + 1);
            GravityOn = true;
            OnGround = true;
        } else {
            Y = static_cast<float>(block->Bottom - InsetTop);
        }
        VY = 0;
        return;
    }
    // The body's top is tested against one row but placed at the next.
    if (body.Top < CeilingRow) {
        Y = static_cast<float>(CeilingPlacedRow - InsetTop);
        VY = 0;
    } else {
        Y = ny;
    }
}

bool TChara::FindSupport(const TBlocks& blocks)
{
    // The screen's bottom: feet on its last row.
    if (double(Y) + Height >= platform::SceneHeight + 1) {
        Y = static_cast<float>(platform::SceneHeight + 1 - Height);
        if (VY > 0) {
            VY = 0;
            GravityOn = true;
            OnGround = true;
            OnLadder = false;
        }
        return true;
    }
    const TBody body = BodyAt(X, Y);
    const double below = double(Y) + Height;  // the row just under the feet
    for (const auto& block : blocks) {
        // A climber is only stopped by solid ground.
        if (!block->Active || (OnLadder && block->Kind != 0)) continue;
        if (!OverlapsHorizontally(*block, body.Left, body.Right) || !OverlapsVertically(*block, below, below)) continue;
        if (OnLadder) {
            OnLadder = false;
            OnGround = true;
            GravityOn = true;
        }
        return true;
    }
    return false;
}

void TChara::EndSlide()
{
    StopSliding();
    SlideTime = 0;
}

// Losing support stops the slide this way too, but leaves its timer to run out.
void TChara::StopSliding()
{
    Sliding = false;
    InsetTop = StandingInsetTop;
    HitOffTop = StandingHitOffTop;
    VX = 0;
}

void TChara::SetX(float value) { X = value; }
void TChara::SetY(float value) { Y = value; }
void TChara::SetVX(float value) { VX = value; }
void TChara::SetVY(float value) { VY = value; }
void TChara::SetAlive(bool value) { Alive = value; }
void TChara::SetOnLadder(bool value) { OnLadder = value; }
void TChara::SetLadderTop(bool value) { LadderTop = value; }
void TChara::SetFacingRight(bool value) { FacingRight = value; }
void TChara::SetGravityOn(bool value) { GravityOn = value; }
void TChara::SetClimbCount(std::int32_t value) { ClimbCount = value; }
void TChara::SetCharge(std::int32_t value) { Charge = value; }
