/*
 * Checks the scene set-up that the first frame performs, how a failed set-up is reported and
 * retried, when shots are freed, and which draws reach the screen. Most tests build a form on the
 * headless platform and run one frame first, because the set-up fills the object pools and would
 * overwrite anything placed earlier. The failure tests take a picture file away or name a folder
 * that lacks them, then step the application's idle loop and read its recorded errors. The drawing
 * tests hook OnDraw and filter by picture list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/StageUnit.h"
#include "platform/pictures/draw_watch.h"
#include "support/data_folder.h"
#include "support/form_fixture.h"
#include "support/cases.h"

namespace {

namespace fs = std::filesystem;

using test_data::DataFolder;

TEST(ReadyPlay, SetsUpTheSceneInTheFirstFrame)
{
    FormOnHeadless f;
    ASSERT_EQ(f.IdleUntilFlip(), 1);
    const TChara& hero = *f.form->Charas[0];
    EXPECT_TRUE(hero.Alive);
    EXPECT_EQ(hero.CharaNo, 1);
    EXPECT_TRUE(hero.FacingRight);
    // Walks the whole pool and not just the stage's blocks, so a slot left active past the last
    // stage block is caught too.
    for (std::size_t i = 0; i < BlockPoolSize; ++i) EXPECT_EQ(f.form->Blocks[i]->Active, i < StageBlocks.size()) << i;
    // Zero is a real shot kind and not the free mark, so the set-up has to write gkFreeSlot into
    // the slots of a new, zeroed form.
    for (std::size_t i = 0; i < GunPoolSize; ++i) EXPECT_EQ(f.form->Guns[i]->Kind, gkFreeSlot) << i;
    for (std::size_t i = 0; i < StageBlocks.size(); ++i) {
        EXPECT_EQ(f.form->Blocks[i]->Kind, StageBlocks[i].Kind) << i;
        EXPECT_EQ(f.form->Blocks[i]->CenterY, (StageBlocks[i].Top + StageBlocks[i].Bottom) / 2) << i;
    }
    // The set-up frame also ran one step: the hero has begun to fall.
    EXPECT_GT(hero.Y, 150.0f);
}

TEST(ReadyPlay, LoadsThePicturesFromAFolderWithBlanksAndJapaneseCharacters)
{
    DataFolder data(u8"ゲーム フォルダ");
    FormOnHeadless f(data.Path());
    // The message is built only if the assertion fails. It shows the first recorded error, and
    // checks for an empty list because the flip can also be late without one.
    ASSERT_EQ(f.IdleUntilFlip(), 1) << (f.platform.Headless().Errors.empty() ? "" : f.platform.Headless().Errors[0]);
    EXPECT_TRUE(f.form->Playing);
    EXPECT_GT(f.form->DXImageListChara1.Count(), 0);
    EXPECT_GT(f.form->DXImageListBack.Count(), 0);
}

TEST(ReadyPlay, AMissingTileFileIsReportedAndRetried)
{
    DataFolder data;
    // The character list loads before the tile list, so this failure strikes halfway through the
    // set-up.
    data.Remove("etc/block.dxg");
    FormOnHeadless f(data.Path());
    auto& app = f.platform.Headless();

    EXPECT_TRUE(app.IdleOnce()) << "Done stays true: the loop waits for the next event";
    ASSERT_EQ(app.Errors.size(), 1u);
    EXPECT_NE(app.Errors[0].find("block.dxg"), std::string::npos) << app.Errors[0];
    EXPECT_TRUE(f.form->Ready);
    EXPECT_FALSE(f.form->Playing);
    EXPECT_EQ(f.form->LastTime, 0);
    EXPECT_EQ(f.Screen().Flips, 0);
    EXPECT_GT(f.form->DXImageListChara1.Count(), 0) << "the first list was loaded";
    EXPECT_FALSE(f.form->Charas[0]->Alive);
    // The gun slots are already marked free although the load failed, while the hero is not yet
    // alive. Repeating the set-up from this half-done state has to work, as the retry below shows.
    EXPECT_EQ(f.form->Guns[7]->Kind, gkFreeSlot);

    EXPECT_TRUE(app.IdleOnce());
    EXPECT_EQ(app.Errors.size(), 2u) << "each failure is reported the same way";

    data.Restore("etc/block.dxg");
    // False means the loop wants further idle calls: the same form recovers once the file is back,
    // without being built again.
    EXPECT_FALSE(app.IdleOnce());
    EXPECT_EQ(app.Errors.size(), 2u);
    EXPECT_TRUE(f.form->Playing);
    EXPECT_EQ(f.Screen().Flips, 1);
}

// 終了 in the box of a failed set-up ends the loop with status 1; until then each 再試行 tries the
// set-up again.
TEST(ReadyPlay, QuitInTheErrorBoxEndsTheLoopWithStatusOne)
{
    DataFolder data;
    data.Remove("tavrin/normal.dxg");
    FormOnHeadless f(data.Path());
    auto& app = f.platform.Headless();
    app.ErrorAnswers = {platform::ErrorChoice::Retry, platform::ErrorChoice::Quit};
    int idles = 0;
    // A cap on the loop: if Quit did not end it, the tenth idle call would, and the count of 2
    // below would fail instead of the test hanging.
    app.AfterIdle = [&](bool) { return ++idles < 10; };

    app.Run();
    EXPECT_EQ(idles, 2);
    EXPECT_EQ(app.Errors.size(), 2u);
    EXPECT_TRUE(f.platform.Window().Closed);
    EXPECT_EQ(app.ExitCode(), 1);
    EXPECT_FALSE(f.form->Playing);
}

// The folder comes from the platform; the process's own folder, which holds pictures of its own,
// is neither used nor changed.
TEST(ReadyPlay, LoadsFromTheFolderThePlatformNames)
{
    const fs::path before = fs::current_path();
    // The folder's name appears nowhere else in the set-up, so finding it in the error shows which
    // folder the load used.
    const fs::path elsewhere = fs::path(TAVRIN_BINARY_DIR) / "no-such-data";
    FormOnHeadless f(elsewhere);
    EXPECT_EQ(f.form->BaseDir, elsewhere.string());
    auto& app = f.platform.Headless();
    EXPECT_TRUE(app.IdleOnce());
    ASSERT_EQ(app.Errors.size(), 1u);
    EXPECT_NE(app.Errors[0].find("no-such-data"), std::string::npos) << app.Errors[0];
    EXPECT_FALSE(f.form->Playing);
    EXPECT_EQ(fs::current_path(), before);
}

// A shot whose centre, after its step, lies at x: kind 0 has a half size of 4 and a centre
// (2 Round(X) + 31) div 2.
struct OffScreenCase {
    const char* Name;
    // Start position, not centre. With the division cutting towards zero, -20 gives -9 div 2 = -4
    // and a right edge at 0, while -21 gives -11 div 2 = -5 and a right edge at -1. Rounding down
    // instead would turn the first into -5 and free a shot that should stay.
    double X;
    bool Freed;
};

class OffScreen : public testing::TestWithParam<OffScreenCase> {};

TEST_P(OffScreen, FreesOnlyShotsPastTheEdges)
{
    FormOnHeadless f;
    ASSERT_EQ(f.IdleUntilFlip(), 1);
    TChara& hero = *f.form->Charas[0];
    // Counts the shot placed by hand below, so that freeing it brings the hero's count to 0 and
    // not below.
    hero.ShotCount = 1;
    TGun& gun = *f.form->Guns[3];
    // The owner, 1, is the hero's CharaNo, which ties the freed slot to the hero's ShotCount. The
    // two zeros keep the shot at the given X during the step.
    gun.SetUp(0, 1, GetParam().X, 100.0, 0.0, 0.0, 1);
    f.form->GamePlay();
    EXPECT_EQ(gun.Kind == gkFreeSlot, GetParam().Freed) << "CenterX " << gun.CenterX;
    EXPECT_EQ(hero.ShotCount, GetParam().Freed ? 0 : 1);
    EXPECT_EQ(gun.Owner, 1) << "a freed slot keeps its owner";
}

// Both edges are inclusive: a shot that just touches 0 or 256 is kept, and one pixel further frees
// it.
INSTANTIATE_TEST_SUITE_P(Edges, OffScreen,
                         testing::Values(OffScreenCase{"LeftAtZero", -20.0, false},  // CenterX -4: right edge at 0
                                         OffScreenCase{"LeftPastZero", -21.0, true},   // CenterX -5
                                         OffScreenCase{"RightAt256", 245.0, false},  // CenterX 260: left edge at 256
                                         OffScreenCase{"RightPast256", 246.0, true},   // CenterX 261
                                         OffScreenCase{"Inside", 100.0, false}), CaseName());

TEST(GamePlay, AFreedShotIsNotDrawnInThatFrame)
{
    FormOnHeadless f;
    ASSERT_EQ(f.IdleUntilFlip(), 1);
    f.form->Charas[0]->ShotCount = 1;
    // 246 is the first position past the right edge, as in the RightPast256 case, so the coming
    // frame frees this shot.
    f.form->Guns[0]->SetUp(0, 1, 246.0, 100.0, 0.0, 0.0, 1);
    std::vector<int> patterns;
    // Hooked after the set-up frame, so the list holds the draws of the next frame alone.
    platform::WatchOf(*f.form->DXDraw1).OnDraw = [&](const platform::PictureList& list, int pattern, int, int, bool) {
        if (&list == &f.form->DXImageListChara1) patterns.push_back(pattern);
    };
    // Frequency ticks are one second, far more than a period, so the very next idle call runs the
    // frame.
    f.platform.Clock().Advance(platform::headless::HeadlessSystem::Frequency);
    ASSERT_EQ(f.IdleUntilFlip(), 1);
    EXPECT_EQ(f.form->Guns[0]->Kind, gkFreeSlot);
    EXPECT_EQ(std::count(patterns.begin(), patterns.end(), 29), 0);
    EXPECT_EQ(patterns.size(), 1u) << "only the hero is drawn";
}

}  // namespace

namespace {

TEST(DrawBack, DrawsEveryCellOfTheMapInRowOrder)
{
    FormOnHeadless f;
    ASSERT_EQ(f.IdleUntilFlip(), 1);
    struct Cell {
        int Pattern, X, Y;
        bool Mirrored;
    };
    std::vector<Cell> cells;
    platform::WatchOf(*f.form->DXDraw1).OnDraw = [&](const platform::PictureList& list, int pattern, int x, int y,
                                                     bool mirrored) {
        if (&list == &f.form->DXImageListBack) cells.push_back({pattern, x, y, mirrored});
    };
    // Called directly, outside a frame, so the cells recorded are those of a single pass over the
    // map.
    f.form->DrawBack();
    // Stops the test on a wrong count, since the loop below uses each index to look up StageMap
    // and extra draws would read past its end.
    ASSERT_EQ(cells.size(), StageRows * StageColumns);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Row order means the column runs fastest: draw 17 is row 1, column 1, and belongs at (16,
        // 16).
        const int r = static_cast<int>(i) / 16, c = static_cast<int>(i) % 16;
        EXPECT_EQ(cells[i].X, 16 * c);
        EXPECT_EQ(cells[i].Y, 16 * r);
        EXPECT_FALSE(cells[i].Mirrored);
        EXPECT_EQ(cells[i].Pattern, StageMap[r][c]) << "row " << r << ", column " << c;
    }
}

}  // namespace
