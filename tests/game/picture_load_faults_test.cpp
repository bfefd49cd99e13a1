#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "support/data_folder.h"
#include "support/form_fixture.h"
#include "game/StageUnit.h"
#include "replay/trace.h"
#include "tools/tavrin-replay/replay_session.h"
#include "support/cases.h"

namespace {

namespace fs = std::filesystem;
using test_data::CharaFile;
using test_data::DataFolder;
using test_data::TileFile;

// What happens to the character file between two attempts at the scene set-up, and what the
// second attempt then reports.
struct SpoilCase {
    const char* Name;
    std::function<void(DataFolder&)> Spoil;
    const char* Message;
};

void Cut(DataFolder& data, std::size_t size)
{
    std::vector<std::uint8_t> bytes = DataFolder::BuiltBytes(CharaFile);
    bytes.resize(size);
    data.Write(CharaFile, bytes);
}

const SpoilCase SpoilCases[] = {
    {"Removed", [](DataFolder& d) { fs::remove(d.File(CharaFile)); }, "ファイルが見つかりません"},
    {"Emptied", [](DataFolder& d) { Cut(d, 0); }, "ファイルが空です"},
    {"CutInTheHeader", [](DataFolder& d) { Cut(d, 10); }, "データが途中で終わっています"},
    {"CutInThePng", [](DataFolder& d) { Cut(d, DataFolder::BuiltBytes(CharaFile).size() / 2); },
     "PNG の長さ"},
    {"Overwritten", [](DataFolder& d) { d.Write(CharaFile, std::vector<std::uint8_t>(5000, 0x41)); },
     "画像リストファイルではありません"},
    {"PngSpoiled", [](DataFolder& d) {
         std::vector<std::uint8_t> bytes = DataFolder::BuiltBytes(CharaFile);
         for (std::size_t at = bytes.size() / 2; at < bytes.size() - 20; at += 3) bytes[at] ^= 0xa5;
         d.Write(CharaFile, bytes);
     },
     "画像 0 が壊れています (チェックサムが合いません)"},
    {"ReplacedByAFolder", [](DataFolder& d) {
         fs::remove(d.File(CharaFile));
         fs::create_directory(d.File(CharaFile));
     },
     "ファイルではなくフォルダーです"},
    {"ADanglingLink", [](DataFolder& d) {
         fs::remove(d.File(CharaFile));
         fs::create_symlink(d.Path() / "nowhere.dxg", d.File(CharaFile));
     },
     "ファイルが見つかりません"},
};

class CharaFileBetweenAttempts : public ::testing::TestWithParam<SpoilCase> {};

// The first attempt loads the character list and fails on the missing tile list; before the
// second, the character file goes bad. The list keeps what it had, the set-up stays pending and
// each attempt is reported once, until both files are good again.
TEST_P(CharaFileBetweenAttempts, IsReportedAndTheListKeepsItsPictures)
{
    DataFolder data;
    fs::remove(data.File(TileFile));
    FormOnHeadless f(data.Path());
    auto& app = f.platform.Headless();
    TForm1& form = *f.form;

    EXPECT_TRUE(app.IdleOnce());
    ASSERT_EQ(app.Errors.size(), 1u);
    const int pictures = form.DXImageListChara1.Count();
    ASSERT_GT(pictures, 0);
    const int patterns = form.DXImageListChara1.Items(0).PatternCount();

    data.Restore(TileFile);
    GetParam().Spoil(data);
    EXPECT_TRUE(app.IdleOnce()) << "the loop waits for the next event";
    ASSERT_EQ(app.Errors.size(), 2u);
    const std::string& error = app.Errors[1];
    EXPECT_NE(error.find(data.File(CharaFile).string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().Message), std::string::npos) << error;
    EXPECT_EQ(form.DXImageListChara1.Count(), pictures);
    EXPECT_EQ(form.DXImageListChara1.Items(0).PatternCount(), patterns);
    EXPECT_EQ(form.DXImageListBack.Count(), 0) << "the set-up stopped at the first list";
    EXPECT_TRUE(form.Ready);
    EXPECT_FALSE(form.Playing);
    EXPECT_FALSE(form.Charas[0]->Alive);
    EXPECT_EQ(form.LastTime, 0);
    EXPECT_EQ(f.Screen().Flips, 0);

    data.Restore(CharaFile);
    EXPECT_FALSE(app.IdleOnce());
    EXPECT_EQ(app.Errors.size(), 2u);
    EXPECT_TRUE(form.Playing);
    EXPECT_EQ(f.Screen().Flips, 1);
}

INSTANTIATE_TEST_SUITE_P(PictureFaults, CharaFileBetweenAttempts, ::testing::ValuesIn(SpoilCases), CaseName());

// A tile list that holds no picture is refused when it is loaded, naming its file, as a missing
// one is: the set-up stays pending, nothing is drawn, and once the file is good the game starts.
TEST(TileListWithoutPictures, IsRefusedAtLoadNamingItsFile)
{
    DataFolder data;
    data.Write(TileFile, std::vector<platform::Picture>{});
    FormOnHeadless f(data.Path());
    auto& app = f.platform.Headless();
    EXPECT_TRUE(app.IdleOnce());
    ASSERT_EQ(app.Errors.size(), 1u);
    EXPECT_NE(app.Errors[0].find("block.dxg\" を読み込めません: 画像が一つもありません"), std::string::npos) << app.Errors[0];
    EXPECT_FALSE(f.form->Playing);
    EXPECT_EQ(f.Screen().Flips, 0);

    data.Restore(TileFile);
    EXPECT_FALSE(app.IdleOnce());
    EXPECT_EQ(app.Errors.size(), 1u);
    EXPECT_TRUE(f.form->Playing);
    EXPECT_EQ(f.Screen().Flips, 1);
}

// The replay runner stops before its first frame with that text.
TEST(TileListWithoutPictures, StopsTheRunnerBeforeTheFirstFrame)
{
    DataFolder data;
    data.Write(TileFile, std::vector<platform::Picture>{});
    std::istringstream script("100 right\n");
    replay::Session session(replay::ParseScript(script), {data.Path().string(), platform::SceneWidth, platform::SceneHeight});
    long frames = 0;
    try {
        session.Run(100, [&](const replay::FrameView&) { ++frames; });
        FAIL() << "no error";
    } catch (const replay::GameError& error) {
        EXPECT_NE(std::string(error.what()).find("block.dxg\" を読み込めません: 画像が一つもありません"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(session.Platform().Headless().Errors.size(), 1u);
}

// A list file's pictures with the first one's sheet cut down to its top-left columns x rows of
// patterns, so that it holds only the patterns inside.
std::vector<platform::Picture> CutDown(const std::string& file, int columns, int rows)
{
    std::vector<platform::Picture> pictures = platform::ParsePictureFile(DataFolder::BuiltBytes(file));
    platform::Picture& picture = pictures.at(0);
    platform::Surface cut(std::min(columns * picture.PatternWidth, picture.Pixels.Width()),
                          std::min(rows * picture.PatternHeight, picture.Pixels.Height()));
    for (int y = 0; y < cut.Height(); ++y)
        for (int x = 0; x < cut.Width(); ++x) cut.Set(x, y, picture.Pixels.At(x, y));
    picture.Pixels = cut;
    return pictures;
}

std::string ScriptText(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += picture_test::ReadFile(fs::path(TAVRIN_SOURCE_DIR) / "tests" / "scripts" / (name + ".txt"));
    return text;
}

struct Area {
    int Left, Top, Width, Height;
    bool Holds(int x, int y) const { return x >= Left && x < Left + Width && y >= Top && y < Top + Height; }
};

// Plays one script on the full picture files and on a data folder with fewer patterns, frame by
// frame side by side. The game itself must not see a difference (the traces agree); the pictures
// may differ only inside the areas that gaps() names for the frame. Returns the number of frames
// in which they differ.
long PlaySideBySide(const std::string& scriptText, const DataFolder& fewer,
                    const std::function<std::vector<Area>(const replay::FrameView&)>& gaps)
{
    const auto parse = [&] {
        std::istringstream in(scriptText);
        return replay::ParseScript(in);
    };
    replay::Session full(parse(), {TAVRIN_BINARY_DIR, platform::SceneWidth, platform::SceneHeight});
    replay::Session cut(parse(), {fewer.Path().string(), platform::SceneWidth, platform::SceneHeight});
    const long frames = parse().FrameCount();
    EXPECT_GT(frames, 0);
    long differing = 0;
    for (long frame = 1; frame <= frames; ++frame) {
        std::string fullTrace;
        platform::Surface fullPicture;
        full.Run(1, [&](const replay::FrameView& view) {
            fullTrace = replay::TraceLine(view.Frame, view.Form, view.Draws);
            fullPicture = view.Picture;
        });
        cut.Run(1, [&](const replay::FrameView& view) {
            EXPECT_EQ(replay::TraceLine(view.Frame, view.Form, view.Draws), fullTrace) << "frame " << frame;
            const std::vector<Area> areas = gaps(view);
            int differs = 0;
            std::string outside;
            for (int y = 0; y < 224; ++y) {
                for (int x = 0; x < 256; ++x) {
                    if (view.Picture.At(x, y) == fullPicture.At(x, y)) continue;
                    ++differs;
                    const bool inGap = std::any_of(areas.begin(), areas.end(), [&](const Area& a) { return a.Holds(x, y); });
                    if (!inGap && outside.empty()) outside = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
            EXPECT_EQ(outside, "") << "frame " << frame << " differs outside the gaps";
            differing += differs > 0;
        });
    }
    return differing;
}

// The character sheet's top three rows of ten keep patterns 0 to 29: the normal shot and the
// plain poses draw, while the charging colours, the slide, the medium and the charged shot find
// no pattern.
TEST(FewerPatterns, CharaPatternsPastTheSheetLeaveGapsAndNothingElse)
{
    DataFolder data;
    data.Write(CharaFile, CutDown(CharaFile, 10, 3));
    long framesWithGaps = 0;
    const long differing = PlaySideBySide(ScriptText({"charge-and-fire", "slide"}), data, [&](const replay::FrameView& view) {
        std::vector<Area> areas;
        for (const replay::DrawRecord& draw : view.Draws)
            if (draw.Pattern >= 30) areas.push_back({draw.X, draw.Y, 32, 32});
        framesWithGaps += !areas.empty();
        return areas;
    });
    EXPECT_GT(framesWithGaps, 100);
    EXPECT_GT(differing, 100) << "the missing patterns really are missing";
}

// A tile list with only the empty background leaves the block and ladder cells cleared.
TEST(FewerPatterns, TilePatternsPastTheSheetLeaveClearedCells)
{
    DataFolder data;
    data.Write(TileFile, CutDown(TileFile, 1, 1));
    std::vector<Area> cells;
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 16; ++c)
            if (StageMap[r][c] != 0) cells.push_back({16 * c, 16 * r, 16, 16});
    const long differing = PlaySideBySide(ScriptText({"walk-and-jump"}), data, [&](const replay::FrameView& view) {
        // A gap shows the cleared back surface wherever the hero does not cover it.
        for (const Area& cell : cells)
            for (int y = cell.Top; y < cell.Top + cell.Height; ++y)
                for (int x = cell.Left; x < cell.Left + cell.Width; ++x)
                    if (view.Picture.At(x, y) != 0 && !view.Draws.empty()) {
                        const replay::DrawRecord& hero = view.Draws.back();
                        EXPECT_TRUE((Area{hero.X, hero.Y, 32, 32}.Holds(x, y))) << "(" << x << ", " << y << ")";
                    }
        return cells;
    });
    std::istringstream script(ScriptText({"walk-and-jump"}));
    EXPECT_EQ(differing, replay::ParseScript(script).FrameCount()) << "every frame shows the gaps";
}

}  // namespace
