/*
 * Checks the rows of ShotKinds against literal numbers, one test case per field. Normal, Medium
 * and Charged are bound to rows 0, 1 and 2 by position, and two macros build each DesignValue's
 * label from the same tokens that read the field. ShotValues passes each one to ExpectPublished,
 * and a separate test covers the number of rows.
 */
#include "design/design_values.h"
#include "shots/ShotTable.h"

// The shots as published: each kind's row of shots/ShotTable.h (the pictures are the golden
// frames' to pin).
namespace {

const TShotKind& Normal = ShotKinds[0];
const TShotKind& Medium = ShotKinds[1];
const TShotKind& Charged = ShotKinds[2];

class ShotValues : public PublishedValue {};

TEST_P(ShotValues, IsThePublishedValue) { ExpectPublished(GetParam(), "tests/design/shot_values_test.cpp"); }

// The value table below names three rows, so a fourth would pass it unseen; this count catches
// that.
TEST(ShotKindCount, IsThePublishedValue)
{
    ExpectPublished({"ShotKinds.size()", static_cast<double>(ShotKinds.size()), 3}, "tests/design/shot_values_test.cpp");
}

// One box becomes four cases: SHOT_BOX(Normal, HitBox, 13, 17, 18, 20) starts with
// "Normal.HitBox.Left" beside 13. The expansion ends without a comma so that it fits in the
// argument list of testing::Values.
#define SHOT_BOX(kind, box, left, top, right, bottom)                                              \
    DesignValue{#kind "." #box ".Left", kind.box.Left, left}, DesignValue{#kind "." #box ".Top", kind.box.Top, top}, \
        DesignValue{#kind "." #box ".Right", kind.box.Right, right},                               \
        DesignValue{#kind "." #box ".Bottom", kind.box.Bottom, bottom}
// The cast lets whole-number and flag fields sit in the braces of a double member; a true flag
// compares as 1.
#define SHOT_VALUE(kind, field, value) DesignValue{#kind "." #field, static_cast<double>(kind.field), value}

// SteerSpeed and WideHitBox have cases only for Charged, the one row whose SteerAt and WidenAt are
// not 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ShotValues,
    testing::Values(SHOT_BOX(Normal, HitBox, 13, 17, 18, 20), SHOT_VALUE(Normal, HalfSize, 4),
                    SHOT_VALUE(Normal, StartTimer, 0), SHOT_VALUE(Normal, SpawnRight, 20),
                    SHOT_VALUE(Normal, SpawnLeft, -18), SHOT_VALUE(Normal, SpeedRight, 4.0),
                    SHOT_VALUE(Normal, SpeedLeft, -4.0), SHOT_VALUE(Normal, TakesFacing, 0),
                    SHOT_VALUE(Normal, SteerAt, 0), SHOT_VALUE(Normal, WidenAt, 0), SHOT_VALUE(Normal, Animates, 0),
                    SHOT_BOX(Medium, HitBox, 12, 15, 19, 22), SHOT_VALUE(Medium, HalfSize, 5),
                    SHOT_VALUE(Medium, StartTimer, 0), SHOT_VALUE(Medium, SpawnRight, 19),
                    SHOT_VALUE(Medium, SpawnLeft, -19), SHOT_VALUE(Medium, SpeedRight, 4.0),
                    SHOT_VALUE(Medium, SpeedLeft, -4.0), SHOT_VALUE(Medium, TakesFacing, 0),
                    SHOT_VALUE(Medium, SteerAt, 0), SHOT_VALUE(Medium, WidenAt, 0), SHOT_VALUE(Medium, Animates, 0),
                    SHOT_BOX(Charged, HitBox, 12, 15, 19, 22), SHOT_VALUE(Charged, HalfSize, 14),
                    SHOT_VALUE(Charged, StartTimer, 12), SHOT_VALUE(Charged, SpawnRight, 19),
                    SHOT_VALUE(Charged, SpawnLeft, -19), SHOT_VALUE(Charged, SpeedRight, 0.0),
                    SHOT_VALUE(Charged, SpeedLeft, 0.0), SHOT_VALUE(Charged, TakesFacing, 1),
                    SHOT_VALUE(Charged, SteerAt, 8), SHOT_VALUE(Charged, SteerSpeed, 6.0),
                    SHOT_VALUE(Charged, WidenAt, 1), SHOT_BOX(Charged, WideHitBox, 2, 16, 28, 23),
                    SHOT_VALUE(Charged, Animates, 1)),
    CaseName());

}  // namespace
