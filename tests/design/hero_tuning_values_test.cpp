/*
 * Checks the hero's movement, ladder, charge and shooting constants against literal numbers, one
 * test case per constant. Each table row reads the constant as compiled and sets the published
 * number beside it. HeroTuning hands the row to ExpectPublished, which names the constant and this
 * table's path when the two differ.
 */
#include "chara/CharaTuning.h"
#include "chara/CharaUnit.h"
#include "design/design_values.h"

// The hero's feel as published: chara/CharaTuning.h and the charge levels of TChara.
namespace {

using namespace chara_tuning;

// A fixture class of its own gives this table its own suite: a suite's TEST_P bodies run for every
// value instantiated for it, so tables sharing one class would mix their cases.
class HeroTuning : public PublishedValue {};

// The path is plain text for the failure message, so it has to be edited by hand if the table
// moves.
TEST_P(HeroTuning, IsThePublishedValue) { ExpectPublished(GetParam(), "tests/design/hero_tuning_values_test.cpp"); }

// The comparison is exact, with no tolerance: Gravity passes only as the double nearest 0.242, and
// the float 0.242f would fail. A new tuning constant is not checked until it has a row here.
INSTANTIATE_TEST_SUITE_P(
    Tuning, HeroTuning,
    testing::Values(DesignValue{"FrameSize", FrameSize, 32}, DesignValue{"BodyInsetX", BodyInsetX, 8},
                    DesignValue{"StandingInsetTop", StandingInsetTop, 9}, DesignValue{"SlidingInsetTop", SlidingInsetTop, 17},
                    DesignValue{"HitOffLeft", HitOffLeft, 10}, DesignValue{"StandingHitOffTop", StandingHitOffTop, 9},
                    DesignValue{"SlidingHitOffTop", SlidingHitOffTop, 14}, DesignValue{"HitOffRight", HitOffRight, 21},
                    DesignValue{"HitOffBottom", HitOffBottom, 30}, DesignValue{"WalkSpeed", WalkSpeed, 1.5},
                    DesignValue{"FirstStepPresses", FirstStepPresses, 8}, DesignValue{"FirstStepNudgeAt", FirstStepNudgeAt, 4},
                    DesignValue{"FirstStepNudge", FirstStepNudge, 1.0}, DesignValue{"WalkCountWrap", WalkCountWrap, 32},
                    DesignValue{"IdleCountWrap", IdleCountWrap, 128}, DesignValue{"JumpSpeed", JumpSpeed, 5.0},
                    DesignValue{"Gravity", Gravity, 0.242}, DesignValue{"ReleaseRise", ReleaseRise, -2.0},
                    DesignValue{"ReleaseRiseStored", ReleaseRiseStored, -2.0}, DesignValue{"SlideSpeed", SlideSpeed, 2.5},
                    DesignValue{"SlideSteps", SlideSteps, 20}, DesignValue{"CeilingRow", CeilingRow, 32},
                    DesignValue{"CeilingPlacedRow", CeilingPlacedRow, 33}, DesignValue{"LadderGrabLeft", LadderGrabLeft, 9},
                    DesignValue{"LadderGrabAbove", LadderGrabAbove, 16}, DesignValue{"LadderHoldUpTo", LadderHoldUpTo, 16},
                    DesignValue{"LadderClimbOutRow", LadderClimbOutRow, 15},
                    DesignValue{"LadderUpperBodyRow", LadderUpperBodyRow, 12},
                    DesignValue{"ClimbCountFacingRight", ClimbCountFacingRight, 8},
                    DesignValue{"ChargeCycleTop", ChargeCycleTop, 255}, DesignValue{"ChargeCycleBack", ChargeCycleBack, 127},
                    DesignValue{"GunRaised", GunRaised, 4}, DesignValue{"MaxShots", MaxShots, 3},
                    DesignValue{"ShotCountWrapped", ShotCountWrapped, 200},
                    DesignValue{"TChara_MediumCharge", TChara::MediumCharge, 64},
                    DesignValue{"TChara_FullCharge", TChara::FullCharge, 128},
                    DesignValue{"TChara_ShootSteps", TChara::ShootSteps, 16}),
    CaseName());

}  // namespace
