#pragma once

#include <cstdint>

#include "game/BlockUnit.h"

// One figure on the screen: its 32 x 32 frame, speeds, collision insets, hit box, flags and the
// counters that time its poses and actions. A new object is all zeros; SetUp makes it valid.
class TChara {
public:
    // Steps of the shooting pose: ShootTime right after an accepted shot.
    static constexpr std::int32_t ShootSteps = 16;
    // Charge levels: above MediumCharge letting go fires a medium shot and the picture flashes;
    // above FullCharge a charged shot, with all three colours.
    static constexpr std::int32_t MediumCharge = 64;
    static constexpr std::int32_t FullCharge = 128;

    std::int32_t Width;
    std::int32_t Height;
    float X;
    std::int32_t CenterX;
    float Y;
    std::int32_t CenterY;
    float VX;
    float VY;
    std::uint8_t CharaNo;
    std::uint8_t Kind;
    std::int32_t InsetX;
    std::int32_t InsetTop;
    float WalkSpeed;
    float JumpSpeed;
    bool Alive;
    bool Walking;
    bool OnLadder;
    bool LadderTop;
    bool Sliding;
    bool OnGround;
    bool FacingRight;
    bool GravityOn;
    bool HitWall;
    std::uint8_t ShotCount;
    std::uint8_t MaxShots;
    std::int32_t HitLeft;
    std::int32_t HitTop;
    std::int32_t HitRight;
    std::int32_t HitBottom;
    std::int32_t HitOffLeft;
    std::int32_t HitOffTop;
    std::int32_t HitOffRight;
    std::int32_t HitOffBottom;
    std::int32_t IdleCount;
    std::int32_t WalkCount;
    std::int32_t ClimbCount;
    std::int32_t ShootTime;
    std::int32_t SlideTime;
    std::int32_t StepCount;
    std::int32_t Charge;

    void SetUp(std::uint8_t charaNo, std::uint8_t kind, float x, float y, bool facingRight);
    void Stand();
    void WalkRight();
    void WalkLeft();
    void Jump();
    void JumpRelease();
    void Shoot();
    void Slide();
    void Move(const TBlocks& blocks);
    void ShotDone();

    void SetX(float value);
    void SetY(float value);
    void SetVX(float value);
    void SetVY(float value);
    void SetAlive(bool value);
    void SetOnLadder(bool value);
    void SetLadderTop(bool value);
    void SetFacingRight(bool value);
    void SetGravityOn(bool value);
    void SetClimbCount(std::int32_t value);
    void SetCharge(std::int32_t value);

    // Field by field, every field: two states are the same only when nothing differs.
    bool operator==(const TChara&) const = default;

private:
    // The collision body with its frame at (x, y): the open spans (Left, Right) across and
    // (Top, Feet) down that blocks must reach into, Feet being the body's lowest row.
    struct TBody {
        double Left;
        double Right;
        double Top;
        double Feet;
    };
    TBody BodyAt(double x, double y) const;

    void Walk(bool right);
    void EndSlide();
    void StopSliding();
    void MoveAcross(float nx, const TBlocks& blocks);
    void MoveDown(float ny, const TBlocks& blocks);
    bool FindSupport(const TBlocks& blocks);
};
