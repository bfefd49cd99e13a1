#pragma once

#include <cstdint>

// The hero's tuning: how he walks, jumps, slides, climbs and shoots. Each number keeps the form the
// code uses it in: speeds that are stored in his float fields are float, the amounts added to or
// compared with them in double are double (the sums are formed in double and rounded to float where
// stored, which is part of the feel). Distances are pixels, times are steps (frames).
namespace chara_tuning {

// His frame and body: a 32 x 32 frame whose body keeps 8 pixels in from each side, its top 9 rows
// down standing and 17 sliding; the hit box takes columns 10 to 21 and rows 9 (14 sliding) to 30.
inline constexpr std::int32_t FrameSize = 32;
inline constexpr std::int32_t BodyInsetX = 8;
inline constexpr std::int32_t StandingInsetTop = 9;
inline constexpr std::int32_t SlidingInsetTop = 17;
inline constexpr std::int32_t HitOffLeft = 10;
inline constexpr std::int32_t StandingHitOffTop = 9;
inline constexpr std::int32_t SlidingHitOffTop = 14;
inline constexpr std::int32_t HitOffRight = 21;
inline constexpr std::int32_t HitOffBottom = 30;

// Walking: 1.5 pixels a step, after a short first step on the ground: the first 8 presses of a
// direction only count, the 4th nudges him 1 pixel. The walking count runs 0 to 32 and round.
inline constexpr float WalkSpeed = 1.5f;
inline constexpr std::int32_t FirstStepPresses = 8;
inline constexpr std::int32_t FirstStepNudgeAt = 4;
inline constexpr double FirstStepNudge = 1.0;
inline constexpr std::int32_t WalkCountWrap = 32;
// Standing still: the idle count runs 0 to 128 and round.
inline constexpr std::int32_t IdleCountWrap = 128;

// Jumping: up at 5 pixels a step, pulled down by 0.242 more each step; letting go of the button
// while rising faster than 2 pixels a step cuts the rise to 2, so the height follows the hold.
inline constexpr float JumpSpeed = 5.0f;
inline constexpr double Gravity = 0.242;
inline constexpr double ReleaseRise = -2.0;
inline constexpr float ReleaseRiseStored = -2.0f;

// Sliding: 2.5 pixels a step for 20 steps.
inline constexpr float SlideSpeed = 2.5f;
inline constexpr std::int32_t SlideSteps = 20;

// The stage's ceiling: the body's top is tested against row 32 and placed at row 33.
inline constexpr std::int32_t CeilingRow = 32;
inline constexpr std::int32_t CeilingPlacedRow = 33;

// Ladders: grabbed with the frame 9 pixels left of the ladder's left edge, the body over the
// rungs; grabbed from above, the frame is brought down to 16 pixels above the ladder's top. The
// rows below are the frame's, from its top: a climber holds on while a ladder passes between his
// body's top and row Height - 16, and climbs out at the top when only row Height - 15 is still
// inside one, his feet then on its top row; his upper body is above the ladder once row 12 has
// left it. Turning on a ladder sets the climb count to 8 facing right, 0 facing left: the climbing
// picture that faces that way.
inline constexpr std::int32_t LadderGrabLeft = 9;
inline constexpr std::int32_t LadderGrabAbove = 16;
inline constexpr std::int32_t LadderHoldUpTo = 16;
inline constexpr std::int32_t LadderClimbOutRow = 15;
inline constexpr std::int32_t LadderUpperBodyRow = 12;
inline constexpr std::int32_t ClimbCountFacingRight = 8;

// Charging: holding the button counts up; a full charge cycles 128 .. 256, set back to 127 once
// past 255, so it stays above the charged level (the levels are TChara::MediumCharge and
// TChara::FullCharge, the shooting pose TChara::ShootSteps).
inline constexpr std::int32_t ChargeCycleTop = 255;
inline constexpr std::int32_t ChargeCycleBack = 127;

// Shooting: at most 3 of his shots in the air at once; in the air or on a ladder the gun is held
// 4 pixels higher.
inline constexpr double GunRaised = 4;
inline constexpr std::uint8_t MaxShots = 3;
// The shot count is a byte: a count gone below 0 wraps above this and is set back to 0.
inline constexpr std::uint8_t ShotCountWrapped = 200;

}  // namespace chara_tuning
