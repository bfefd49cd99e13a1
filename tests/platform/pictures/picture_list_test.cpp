/*
 * Exercises PictureList on real files in a temporary folder: loading, indexing, error texts and
 * the reporting of draws. A load either replaces the whole list or throws and leaves the old
 * pictures in place, which the failure tests confirm by comparing the names before and after.
 * Drawing goes through the pictures that the list hands out, and a DrawWatch attached to the
 * target surface hears of those draws together with the list they came from.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <tuple>

#include "support/picture_fixtures.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/error.h"
#include "platform/native_file.h"
#include "platform/pictures/draw_watch.h"
#include "platform/pictures/picture_file.h"
#include "toolbox/picture_file/picture_file_write.h"

namespace {

using picture_test::MakePicture;
using picture_test::MessageOf;
using picture_test::NumberedSheet;
using platform::PictureList;
using platform::Surface;

// A list and the picture-list files a test loads into it.
class PictureListTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the folder and both paths exist
    // by the time the files are written.
    PictureListTest()
    {
        picture_test::WriteFile(twoPictures_, toolbox::EncodePictureFile({
                                                  MakePicture("hero", 2, 2, NumberedSheet(4, 4)),
                                                  MakePicture("tiles", 1, 1, NumberedSheet(3, 1)),
                                              }));
        picture_test::WriteFile(onePicture_, toolbox::EncodePictureFile({MakePicture("other", 1, 1, NumberedSheet(1, 1))}));
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < list_.Count(); ++i) names.push_back(list_.Items(i).Name);
        return names;
    }

    // Must stay ahead of the two paths: members are initialised in the order of their declaration,
    // and both paths are built from this folder.
    picture_test::TempFolder folder_;
    std::string twoPictures_ = (folder_ / "two.dxg").string();
    std::string onePicture_ = (folder_ / "one.dxg").string();
    PictureList list_{"DXImageListTest"};
};

TEST_F(PictureListTest, LoadingReplacesTheWholeList)
{
    EXPECT_EQ(list_.Count(), 0);
    list_.LoadFromFile(twoPictures_);
    EXPECT_EQ(Names(), (std::vector<std::string>{"hero", "tiles"}));
    EXPECT_EQ(list_.Items(0).PatternCount(), 4);
    list_.LoadFromFile(onePicture_);
    EXPECT_EQ(Names(), (std::vector<std::string>{"other"}));
}

// The folder and the names below it are joined by the platform: blanks and Japanese characters
// in either reach the file.
TEST_F(PictureListTest, LoadsTheFileNamedBelowAFolder)
{
    using platform::native::PathFromUtf8;
    // The names go through PathFromUtf8 because a path made from a plain narrow string is read in
    // the system's code page on Windows, which would garble the Japanese characters.
    const std::filesystem::path below = folder_.Path() / PathFromUtf8("画像 フォルダ");
    std::filesystem::create_directories(below / PathFromUtf8("サブ"));
    std::filesystem::copy_file(twoPictures_, below / PathFromUtf8("サブ") / PathFromUtf8("二つ.dxg"));
    list_.LoadFromFile(platform::native::Utf8Path(below), {"サブ", "二つ.dxg"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"hero", "tiles"}));
}

TEST_F(PictureListTest, IndexOutsideTheListRaisesError)
{
    EXPECT_EQ(MessageOf([&] { list_.Items(0); }), "リストのインデックスが範囲外です (0)");
    list_.LoadFromFile(twoPictures_);
    // With two pictures loaded, 2 is the first index past the end and -1 the last one before the
    // start. The extremes must come back in the message unchanged, so the index may not be
    // converted or shifted before it is reported.
    for (const int index : {-1, 2, 3, INT_MAX, INT_MIN})
        EXPECT_EQ(MessageOf([&] { list_.Items(index); }), "リストのインデックスが範囲外です (" + std::to_string(index) + ")");
}

TEST_F(PictureListTest, AFailedLoadLeavesTheListAsItWas)
{
    list_.LoadFromFile(twoPictures_);
    // The second picture is broken: the first must not be taken either.
    auto secondBroken = toolbox::EncodePictureFile({MakePicture("new", 1, 1, NumberedSheet(1, 1)),
                                                     MakePicture("newer", 1, 1, NumberedSheet(1, 1))});
    // Only the last byte goes, so the first picture's data is complete. A loader that took over
    // pictures as it read them would already have put "new" into the list.
    secondBroken.resize(secondBroken.size() - 1);
    const std::string broken = (folder_ / "broken.dxg").string();
    picture_test::WriteFile(broken, secondBroken);

    // Three ways to fail at different points: nothing to open, a file whose content is refused,
    // and a path that is a folder.
    for (const std::string& path : {(folder_ / "missing.dxg").string(), broken, folder_.Path().string()}) {
        EXPECT_THROW(list_.LoadFromFile(path), platform::Error) << path;
        EXPECT_EQ(Names(), (std::vector<std::string>{"hero", "tiles"})) << path;
    }
}

// The error box adds the folder the file was looked for in, in full, on a line of its own; other
// errors show as they are.
TEST_F(PictureListTest, AFailedLoadNamesTheFolderInTheErrorBox)
{
    const std::string missing = (folder_ / "missing.dxg").string();
    try {
        list_.LoadFromFile(missing);
        // FAIL returns from the test and does not throw, so the handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const platform::PictureLoadError& error) {
        EXPECT_EQ(error.Folder(), folder_.Path().string());
        EXPECT_EQ(platform::ErrorBoxText(error), std::string(error.what()) + "\n画像を探すフォルダー: " + folder_.Path().string());
        EXPECT_NE(std::string(error.what()).find("missing.dxg"), std::string::npos) << error.what();
    }
    EXPECT_EQ(platform::ErrorBoxText(platform::Error("リストのインデックスが範囲外です (3)")), "リストのインデックスが範囲外です (3)");
}

// The parser itself accepts a file with zero pictures, so this check belongs to LoadFromFile and
// has to come before the old list is given up.
TEST_F(PictureListTest, AFileWithoutPicturesIsRefusedAtLoadNamingIt)
{
    list_.LoadFromFile(twoPictures_);
    const std::string none = (folder_ / "none.dxg").string();
    picture_test::WriteFile(none, toolbox::EncodePictureFile({}));
    EXPECT_EQ(MessageOf([&] { list_.LoadFromFile(none); }),
              "画像リストファイル \"" + none + "\" を読み込めません: 画像が一つもありません");
    EXPECT_EQ(Names(), (std::vector<std::string>{"hero", "tiles"}));
}

// A watched surface is told of every draw of a list's pictures onto it, before clipping, with the
// list; a surface nobody watches is drawn on all the same.
TEST_F(PictureListTest, EveryDrawOntoAWatchedSurfaceIsReportedBeforeClipping)
{
    std::vector<std::tuple<int, int, int, bool>> draws;
    platform::DrawWatch watch;
    // The watch gets the pattern first and then the position, while Draw takes the position first:
    // Draw(dest, 1, 2, 3) is recorded as {3, 1, 2, false}.
    watch.OnDraw = [&](const platform::PictureList& list, int pattern, int x, int y, bool mirrored) {
        EXPECT_EQ(&list, &list_);
        draws.emplace_back(pattern, x, y, mirrored);
    };
    list_.LoadFromFile(twoPictures_);
    Surface dest(8, 8);
    Surface unwatched(8, 8);
    // Watch receives an address, so the DrawWatch has to stay alive for as long as dest is drawn
    // on.
    platform::Watch(dest, &watch);
    list_.Items(0).Draw(dest, 1, 2, 3);
    list_.Items(0).DrawMirrored(dest, -5, 100, 0);
    list_.Items(1).Draw(unwatched, 0, 0, 0);
    // Neither -1 nor 99 is a pattern of "tiles", which has three. The watch must still get the
    // numbers as the caller passed them, neither clamped nor dropped. Five draws give four
    // entries, because the one onto the unwatched surface is not reported.
    list_.Items(1).Draw(dest, 0, 0, -1);
    list_.Items(1).DrawMirrored(dest, 7, 7, 99);
    EXPECT_EQ(draws, (std::vector<std::tuple<int, int, int, bool>>{
                         {3, 1, 2, false}, {0, -5, 100, true}, {-1, 0, 0, false}, {99, 7, 7, true}}));
}

// A watch of one list is told of that list's draws only; the others still draw.
TEST_F(PictureListTest, AWatchOfOneListIsToldOfItsDrawsOnly)
{
    PictureList other{"DXImageListOther"};
    other.LoadFromFile(onePicture_);
    list_.LoadFromFile(twoPictures_);
    std::vector<int> draws;
    platform::DrawWatch watch;
    watch.OnDraw = [&](const platform::PictureList& list, int pattern, int, int, bool) {
        EXPECT_EQ(&list, &list_);
        draws.push_back(pattern);
    };
    // Limits the reports to draws from the list at this address. The draws of list_ use patterns 5
    // and 6 and those of the other list use 0, so a report that slipped through would show up as a
    // 0 in draws.
    watch.Only = &list_;
    Surface dest(8, 8);
    dest.Fill(0);
    platform::Watch(dest, &watch);
    other.Items(0).Draw(dest, 0, 0, 0);
    list_.Items(1).Draw(dest, 0, 0, 5);
    other.Items(0).DrawMirrored(dest, 0, 0, 0);
    list_.Items(0).DrawMirrored(dest, 0, 0, 6);
    EXPECT_EQ(draws, (std::vector<int>{5, 6}));
    EXPECT_EQ(dest.At(0, 0), picture_test::Number(0, 0)) << "the other list's picture is drawn";
}

TEST_F(PictureListTest, DrawingWithoutAWatchStillDraws)
{
    list_.LoadFromFile(onePicture_);
    Surface dest(1, 1);
    // Starts from a known colour, so the pixel can match the sheet only if the draw really
    // replaced it.
    dest.Fill(0xabcdef);
    list_.Items(0).Draw(dest, 0, 0, 0);
    EXPECT_EQ(dest.At(0, 0), picture_test::Number(0, 0));
}

}  // namespace
