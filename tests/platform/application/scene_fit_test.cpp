/*
 * Checks platform::FitScene against a table of screen sizes: the scene of 256 by 224 pixels is
 * enlarged by a whole factor, at least 1, and centred.
 */
#include <gtest/gtest.h>

#include "platform/application/scene_fit.h"
#include "support/cases.h"

namespace {

struct FitCase {
    const char* Name;
    int ScreenWidth, ScreenHeight;
    int Factor, Left, Top;
};

class SceneFitOnScreen : public testing::TestWithParam<FitCase> {};

TEST_P(SceneFitOnScreen, TakesTheLargestWholeFactorCentred)
{
    const FitCase& c = GetParam();
    const platform::SceneFit fit = platform::FitScene(c.ScreenWidth, c.ScreenHeight);
    EXPECT_EQ(fit.Factor, c.Factor);
    // The size follows from the factor alone, so the table has no columns for it.
    EXPECT_EQ(fit.Width, 256 * c.Factor);
    EXPECT_EQ(fit.Height, 224 * c.Factor);
    EXPECT_EQ(fit.Left, c.Left);
    EXPECT_EQ(fit.Top, c.Top);
}

// For 1920 by 1080 the width allows 7 and the height 4, so the factor is 4 and the margins are
// (1920 - 1024) / 2 = 448 and (1080 - 896) / 2 = 92. An odd margin rounds down: 771 - 768 leaves
// 3, and Left is 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, SceneFitOnScreen,
    testing::Values(
        // Height decides on the wide screens, width on the tall and the square ones.
        FitCase{"FullHd", 1920, 1080, 4, 448, 92}, FitCase{"Hd", 1280, 720, 3, 256, 24},
        FitCase{"Xga", 1024, 768, 3, 128, 48}, FitCase{"Wqhd", 2560, 1440, 6, 512, 48},
        FitCase{"Uhd", 3840, 2160, 9, 768, 72}, FitCase{"UltraWide", 3440, 1440, 6, 952, 48},
        FitCase{"Portrait", 1080, 1920, 4, 28, 512}, FitCase{"Square", 1000, 1000, 3, 116, 164},
        FitCase{"ExactDouble", 512, 448, 2, 0, 0}, FitCase{"OnePixelShort", 511, 448, 1, 127, 112},
        FitCase{"OddMargins", 769, 673, 3, 0, 0}, FitCase{"OddMarginsWider", 771, 675, 3, 1, 1},
        FitCase{"ExactScene", 256, 224, 1, 0, 0},
        // A screen smaller than the scene still shows it whole-pixel, cut around its middle.
        FitCase{"SmallerThanTheScene", 200, 150, 1, -28, -37}, FitCase{"Nothing", 0, 0, 1, -128, -112}),
    CaseName());

}  // namespace
