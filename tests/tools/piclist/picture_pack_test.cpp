/*
 * Checks the packing of picture sheets into one file and back, from the recolouring of single
 * patterns up to the built program run in a shell. A manifest is packed by reading its sheets,
 * applying their swaps and writing one picture file, and unpacking turns such a file into sheets
 * and a new manifest that packs again. Most tests share a fixture that writes two sheets and a
 * manifest to a temporary folder, then change one thing and check both the message and what is
 * left on the disk. The tests with memory caps or exit codes need the separate program, and the
 * last one reads files the build has already packed.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "support/folder_names.h"
#include "support/picture_fixtures.h"
#include "support/png_builder.h"
#include "support/sanitizer.h"
#include "support/small_disk.h"
#include "platform/error.h"
#include "platform/pictures/picture_file.h"
#include "toolbox/checksum/checksum.h"
#include "platform/pictures/png_check.h"
#include "tools/piclist/commands.h"
#include "tools/piclist/manifest.h"
#include "tools/piclist/palette_swap.h"
#include "toolbox/png/png_encode.h"
#include "toolbox/picture_file/picture_file_write.h"

namespace {

using picture_test::MakePicture;
using picture_test::MessageOf;
using picture_test::NumberedSheet;
using picture_test::ReadFile;
using picture_test::TempFolder;
using picture_test::WriteFile;
using platform::Pixel;
using platform::Surface;
using test_support::Bytes;
using test_support::FolderNames;

constexpr Pixel Red = 0xff0000;
constexpr Pixel Green = 0x00ff00;
constexpr Pixel Blue = 0x0000ff;
constexpr Pixel Magenta = 0xff00ff;
constexpr Pixel Yellow = 0xffff00;
constexpr Pixel Cyan = 0x00ffff;

// Four 2 x 1 patterns on a 4 x 2 sheet: 0 = red green, 1 = blue magenta, 2 = green red,
// 3 = magenta magenta.
Surface FourCells()
{
    Surface sheet(4, 2);
    const Pixel pixels[2][4] = {{Red, Green, Blue, Magenta}, {Green, Red, Magenta, Magenta}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) sheet.Set(x, y, pixels[y][x]);
    return sheet;
}

// ApplySwaps is handed the pixels by its caller, so no sheet is read from this path. Its last part
// turns up in the message about a colour the sheet lacks. Magenta is transparent here, which is
// what keeps it from being recoloured.
piclist::SheetEntry FourCellEntry(std::vector<piclist::Swap> swaps)
{
    piclist::SheetEntry entry;
    entry.Name = "cells";
    entry.Sheet = "art/cells.png";
    entry.PatternWidth = 2;
    entry.PatternHeight = 1;
    entry.Transparent = Magenta;
    entry.Swaps = std::move(swaps);
    return entry;
}

// Red to yellow, green to cyan, and magenta to black (which must not happen: it is transparent).
piclist::Swap Recolour(int first, int last, int offset, piclist::Palette palette = {{Red, Yellow}, {Green, Cyan}, {Magenta, 0}})
{
    // ApplySwaps puts the location m:7 in front of its errors. All three colours of the default
    // palette are in FourCells, as a colour the sheet lacks would be an error in itself.
    return piclist::Swap{first, last, offset, std::make_shared<const piclist::Palette>(std::move(palette)), "m:7"};
}

// Reads exactly four pixels, so the surface must be at least four wide.
std::vector<Pixel> Row(const Surface& s, int y) { return {s.At(0, y), s.At(1, y), s.At(2, y), s.At(3, y)}; }

TEST(PaletteSwap, CopiesRecolouredCellsOverTheTargets)
{
    // Pattern 0 goes to 0 + 3 = 3, the right half of the lower row. Its red and green become
    // yellow and cyan there, while pattern 0 itself stays as drawn.
    const Surface swapped = piclist::ApplySwaps(FourCells(), FourCellEntry({Recolour(0, 0, 3)}));
    EXPECT_EQ(Row(swapped, 0), (std::vector<Pixel>{Red, Green, Blue, Magenta}));
    EXPECT_EQ(Row(swapped, 1), (std::vector<Pixel>{Green, Red, Yellow, Cyan}));
}

TEST(PaletteSwap, KeepsUnmappedAndTransparentColours)
{
    // Pattern 1 is blue and magenta. Blue has no entry in the palette, and magenta has one but is
    // transparent, so pattern 3 receives both unchanged.
    const Surface swapped = piclist::ApplySwaps(FourCells(), FourCellEntry({Recolour(1, 1, 2)}));
    EXPECT_EQ(Row(swapped, 1), (std::vector<Pixel>{Green, Red, Blue, Magenta}));
}

TEST(PaletteSwap, ARangeMovesEveryPatternInIt)
{
    // Pattern 0 lands on 2 and pattern 1 on 3, so the whole lower row is replaced.
    const Surface swapped = piclist::ApplySwaps(FourCells(), FourCellEntry({Recolour(0, 1, 2)}));
    EXPECT_EQ(Row(swapped, 1), (std::vector<Pixel>{Yellow, Cyan, Blue, Magenta}));
}

TEST(PaletteSwap, SwapsReadTheSheetAsDrawnNotEarlierSwaps)
{
    // 0 goes over 1, then 1 over 2: cell 2 gets the drawn cell 1, not the recoloured cell 0.
    const Surface swapped = piclist::ApplySwaps(FourCells(), FourCellEntry({Recolour(0, 0, 1), Recolour(1, 1, 1)}));
    EXPECT_EQ(Row(swapped, 0), (std::vector<Pixel>{Red, Green, Yellow, Cyan}));
    EXPECT_EQ(Row(swapped, 1), (std::vector<Pixel>{Blue, Magenta, Magenta, Magenta}));
}

TEST(PaletteSwap, CellsOutsideTheSheetAreErrors)
{
    // Patterns count from 0, so 4 is the first one outside. Moving 2 to 3 would be fine, but 3
    // goes to 4, and one bad target is enough to refuse the swap.
    EXPECT_EQ(MessageOf([] { piclist::ApplySwaps(FourCells(), FourCellEntry({Recolour(2, 3, 1)})); }),
              "m:7: 移し先のパターン 4 がシートにありません (パターン数 4)");
    EXPECT_EQ(MessageOf([] { piclist::ApplySwaps(FourCells(), FourCellEntry({Recolour(4, 4, 0)})); }),
              "m:7: 元のパターン 4 がシートにありません (パターン数 4)");
    // 0 plus the largest 32-bit int still fits in an int, and the message shows that sum.
    EXPECT_EQ(MessageOf([] { piclist::ApplySwaps(FourCells(), FourCellEntry({Recolour(0, 0, 2147483647)})); }),
              "m:7: 移し先のパターン 2147483647 がシートにありません (パターン数 4)");
}

// A sheet redrawn in other colours leaves a swap's colours behind: the swap names the first one
// the sheet does not hold, wherever it is in the mapping.
TEST(PaletteSwap, AColourTheSheetDoesNotHoldIsAnError)
{
    // Green turns into cyan in this palette, but that does not put cyan on the sheet: only the
    // colours as drawn count, so replacing cyan is an error.
    const piclist::Swap stale = Recolour(0, 0, 2, {{Red, Yellow}, {Green, Cyan}, {Magenta, 0}, {Cyan, Red}});
    EXPECT_EQ(MessageOf([&] { piclist::ApplySwaps(FourCells(), FourCellEntry({stale})); }),
              "m:7: 置き換える色 #00ffff がシート cells.png にありません");
    // Held by another cell than the swap's own is enough: the colour is the sheet's.
    piclist::Swap elsewhere = Recolour(1, 1, 2, {{Red, Yellow}});
    elsewhere.Location = "m:8";
    EXPECT_EQ(Row(piclist::ApplySwaps(FourCells(), FourCellEntry({elsewhere})), 1), (std::vector<Pixel>{Green, Red, Blue, Magenta}));
}

// A manifest with two sheets in a folder of its own.
class PackTest : public ::testing::Test {
protected:
    PackTest()
    {
        WriteFile(folder_ / "cells.png", toolbox::EncodePicturePng(FourCells(), Magenta));
        WriteFile(folder_ / "tiles.png", toolbox::EncodePicturePng(NumberedSheet(6, 2), std::nullopt));
        WriteFile(manifest_,
                  "picture cells cells.png 2x1 transparent=#ff00ff\n"
                  "palette warm #ff0000=#ffff00 #00ff00=#00ffff\n"
                  "swap 0 +3 warm\n"
                  "picture tiles tiles.png 2x2 transparent=none\n");
    }

    // The folder has to be declared before the manifest path, whose initializer uses it.
    TempFolder folder_;
    std::filesystem::path manifest_ = folder_ / "pictures.manifest";
};

TEST_F(PackTest, PackedFileHoldsTheSwappedSheets)
{
    // The file is read back with the platform's reader, so writer and reader are checked against
    // each other.
    piclist::Pack(manifest_, folder_ / "out.dxg");
    const auto pictures = platform::ReadPictureFile((folder_ / "out.dxg").string());
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].Name, "cells");
    EXPECT_EQ(pictures[0].Transparent, Magenta);
    EXPECT_EQ(Row(pictures[0].Pixels, 1), (std::vector<Pixel>{Green, Red, Yellow, Cyan}));
    EXPECT_EQ(pictures[1].Pixels.Pixels(), NumberedSheet(6, 2).Pixels());
    // The full listing also shows that no temporary file stays behind.
    EXPECT_EQ(FolderNames(folder_.Path()),
              (std::vector<std::string>{"cells.png", "out.dxg", "pictures.manifest", "tiles.png"}));
}

// A link planted where a fixed temporary name once was, or at the output itself, never leads the
// writer to the link's target.
TEST_F(PackTest, PlantedLinksLeaveTheirTargetsAlone)
{
    WriteFile(folder_ / "precious", std::string_view("keep me"));
    std::filesystem::create_symlink(folder_ / "precious", folder_ / "out.dxg.tmp");
    piclist::Pack(manifest_, folder_ / "out.dxg");
    EXPECT_EQ(ReadFile(folder_ / "precious"), "keep me");
    std::filesystem::create_symlink(folder_ / "precious", folder_ / "linked.dxg");
    piclist::Pack(manifest_, folder_ / "linked.dxg");
    EXPECT_EQ(ReadFile(folder_ / "precious"), "keep me");
    // The target still holds its own text, so a linked.dxg that reads like the first output can no
    // longer lead there: the link itself was replaced. It also shows that packing twice gives the
    // same bytes.
    EXPECT_EQ(ReadFile(folder_ / "linked.dxg"), ReadFile(folder_ / "out.dxg"));
}

// Message is only a fragment, since the whole text holds the path of a temporary folder that
// differs from run to run.
struct BadManifest {
    const char* Label;
    const char* Text;
    const char* Message;  // after "<manifest>"
};

TEST_F(PackTest, RefusesManifestsThatMakeNoSoundFile)
{
    const BadManifest cases[] = {
        {"Empty", "", ": picture の行がありません"},
        {"OnlyComments", "# nothing yet\n\n", ": picture の行がありません"},
        {"SameNameTwice", "picture a cells.png 2x1 transparent=none\npicture a tiles.png 2x2 transparent=none\n",
         ":2: 画像名 a はもう使われています ("},
        {"PatternWiderThanTheSheet", "picture a cells.png 5x1 transparent=none\n",
         "cells.png: パターン 5x1 がシート (4x2) に収まりません"},
        {"PatternTallerThanTheSheet", "picture a tiles.png 1x3 transparent=none\n", "tiles.png: パターン 1x3 がシート (6x2) に収まりません"},
        {"NameWindowsRefuses", "picture a:b cells.png 2x1 transparent=none\n", ":1: 画像名に使えない文字"},
        {"NameWithABidiOverride", "picture a\xe2\x80\xae" "b cells.png 2x1 transparent=none\n", ":1: 画像名に使えない文字"},
        {"NameWithAZeroWidthSpace", "picture a\xe2\x80\x8b cells.png 2x1 transparent=none\n", ":1: 画像名に使えない文字"},
        {"NameNotUtf8", "picture a\xff cells.png 2x1 transparent=none\n", ":1: 画像名に使えない文字"},
        {"CarriageReturnsEndLines", "picture a cells.png 2x1 transparent=none\rframe\r", ":2: 不明な指示です: frame"},
    };
    for (const BadManifest& c : cases) {
        // This overwrites the fixture's manifest; the sheets beside it stay and are used by the
        // cases that get as far as reading them.
        WriteFile(manifest_, std::string_view(c.Text));
        const std::string message = MessageOf([&] { piclist::Pack(manifest_, folder_ / "out.dxg"); });
        // A result of 0 from rfind with start 0 means the message begins with the manifest's path.
        EXPECT_EQ(message.rfind(manifest_.string(), 0), 0u) << c.Label << ": " << message;
        EXPECT_NE(message.find(c.Message), std::string::npos) << c.Label << ": " << message;
        // All cases share one output name, so a file written by any of them would be found here.
        EXPECT_FALSE(std::filesystem::exists(folder_ / "out.dxg")) << c.Label;
    }
}

TEST_F(PackTest, UnpackThenPackGivesTheSameFile)
{
    piclist::Pack(manifest_, folder_ / "out.dxg");
    piclist::Unpack(folder_ / "out.dxg", folder_ / "unpacked", false);
    // The file holds the sheets with the swaps already applied, so the new manifest needs no
    // palette or swap lines. Each sheet's file name begins with the picture's number in the file.
    EXPECT_EQ(ReadFile(folder_ / "unpacked" / "manifest"),
              "picture cells 0-cells.png 2x1 transparent=#ff00ff\n"
              "picture tiles 1-tiles.png 2x2 transparent=none\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / "unpacked" / "0-cells.png"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / "unpacked" / "1-tiles.png"));

    piclist::Pack(folder_ / "unpacked" / "manifest", folder_ / "again.dxg");
    // The bytes are compared, not just the pixels, so names, sizes, transparency and order all
    // have to survive the round trip.
    EXPECT_EQ(ReadFile(folder_ / "again.dxg"), ReadFile(folder_ / "out.dxg"));
}

TEST_F(PackTest, UnpackChecksEveryNameBeforeWritingAnything)
{
    for (const char* bad : {"../../evil", "a\\b", "a<b", "a>b", "a:b", "a\"b", "a|b", "a?b", "a*b", "#a", "a b", "a\tb",
                            "a\x1b[2J", "gpj.\xe2\x80\xae" "exe", "a\xe2\x80\x8b", "\xc2\x85", "\xef\xbb\xbf" "a"}) {
        // The bad name comes last, after two good ones. If names were checked one by one while
        // writing, the first two sheets would already be on the disk when the third was refused.
        // The writer used here takes any name, which is how such a file can be made at all.
        WriteFile(folder_ / "evil.dxg",
                  toolbox::EncodePictureFile({MakePicture("good", 1, 1, NumberedSheet(1, 1)),
                                               MakePicture("fine", 1, 1, NumberedSheet(1, 1)),
                                               MakePicture(bad, 1, 1, NumberedSheet(1, 1))}));
        // The message gives the picture's number, counted from 0, and not the name, which may hold
        // control characters.
        EXPECT_EQ(MessageOf([&] { piclist::Unpack(folder_ / "evil.dxg", folder_ / "out", false); }),
                  (folder_ / "evil.dxg").string() + ": 画像 2 の名前はファイル名に使えません")
            << bad;
        EXPECT_FALSE(std::filesystem::exists(folder_ / "out")) << bad;
    }
    // The limit itself is allowed and one character more is not.
    const std::string longest(piclist::MaxNameLength, 'n');
    EXPECT_TRUE(piclist::IsPlainName(longest));
    EXPECT_FALSE(piclist::IsPlainName(longest + "n"));
}

// A file may hold two pictures of one name, which a manifest may not: the later one unpacks
// under a name of its own, and pack takes the manifest back.
TEST_F(PackTest, PicturesOfOneNameUnpackToNamesPackTakesBack)
{
    // The second a cannot become a-2, because a later picture already has that name, so it becomes
    // a-3: all names in the file have to be known before a new one is chosen. The second longest
    // name gives up two characters to make room for its -2 and is again exactly as long as the
    // limit.
    const std::string longest(piclist::MaxNameLength, 'n');
    WriteFile(folder_ / "twice.dxg",
              toolbox::EncodePictureFile({MakePicture("a", 1, 1, NumberedSheet(1, 1)), MakePicture("a", 1, 1, NumberedSheet(2, 1)),
                                           MakePicture("a-2", 1, 1, NumberedSheet(3, 1)),
                                           MakePicture(longest, 1, 1, NumberedSheet(1, 2)),
                                           MakePicture(longest, 1, 1, NumberedSheet(1, 3))}));
    const std::vector<std::string> notes = piclist::Unpack(folder_ / "twice.dxg", folder_ / "out", false);
    EXPECT_EQ(ReadFile(folder_ / "out" / "manifest"),
              "picture a 0-a.png 1x1 transparent=none\n"
              "picture a-3 1-a-3.png 1x1 transparent=none\n"
              "picture a-2 2-a-2.png 1x1 transparent=none\n"
              "picture " + longest + " 3-" + longest + ".png 1x1 transparent=none\n"
              "picture " + longest.substr(2) + "-2 4-" + longest.substr(2) + "-2.png 1x1 transparent=none\n");
    // There is one note for each renamed picture, here the second a and the second longest name.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_NE(notes[0].find("a-3"), std::string::npos) << notes[0];

    piclist::Pack(folder_ / "out" / "manifest", folder_ / "again.dxg");
    const auto again = platform::ReadPictureFile((folder_ / "again.dxg").string());
    ASSERT_EQ(again.size(), 5u);
    // The two pictures of a pair have sheets of different sizes, so the pixels show that each name
    // kept its own sheet.
    EXPECT_EQ(again[1].Pixels.Pixels(), NumberedSheet(2, 1).Pixels());
    EXPECT_EQ(again[4].Pixels.Pixels(), NumberedSheet(1, 3).Pixels());
}

TEST_F(PackTest, UnpackRefusesAFolderThatHoldsAnythingUnlessForced)
{
    piclist::Pack(manifest_, folder_ / "out.dxg");
    std::filesystem::create_directories(folder_ / "edited");
    // This stands for work someone has edited by hand, which an unforced unpack must neither
    // replace nor add to.
    WriteFile(folder_ / "edited" / "manifest", std::string_view("picture mine 0-mine.png 1x1 transparent=none\n"));
    EXPECT_EQ(MessageOf([&] { piclist::Unpack(folder_ / "out.dxg", folder_ / "edited", false); }),
              (folder_ / "edited").string() + ": フォルダーが空ではありません (中身を置き換えるには --force を付けます)");
    EXPECT_EQ(ReadFile(folder_ / "edited" / "manifest"), "picture mine 0-mine.png 1x1 transparent=none\n");
    EXPECT_EQ(FolderNames(folder_ / "edited"), std::vector<std::string>{"manifest"});

    // Forcing replaces the contents: afterwards the manifest is the new one and the two sheets are
    // beside it.
    piclist::Unpack(folder_ / "out.dxg", folder_ / "edited", true);
    EXPECT_EQ(FolderNames(folder_ / "edited"), (std::vector<std::string>{"0-cells.png", "1-tiles.png", "manifest"}));
    // Forcing applies to what a folder holds. A file where the folder should be is refused all the
    // same.
    EXPECT_EQ(MessageOf([&] { piclist::Unpack(folder_ / "out.dxg", folder_ / "tiles.png", true); }),
              (folder_ / "tiles.png").string() + ": フォルダーではありません");

    // A folder that exists but is empty has nothing to lose, so it is taken without forcing.
    std::filesystem::create_directories(folder_ / "empty");
    piclist::Unpack(folder_ / "out.dxg", folder_ / "empty", false);
    EXPECT_EQ(FolderNames(folder_ / "empty").size(), 3u);
}

#ifndef _WIN32
// A link planted where unpack writes is replaced, never written through: not to a FIFO, whose
// reader would get the manifest, nor to a file.
TEST_F(PackTest, UnpackReplacesLinksPlantedInItsFolder)
{
    piclist::Pack(manifest_, folder_ / "out.dxg");
    std::filesystem::create_directories(folder_ / "edited");
    ASSERT_EQ(mkfifo((folder_ / "fifo").c_str(), 0600), 0);
    // Opened without blocking, the call returns although no writer is there yet. The reader has to
    // be open before Unpack runs, since opening a FIFO for writing would otherwise wait for one
    // and hang the test instead of failing it.
    const int reader = open((folder_ / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    WriteFile(folder_ / "precious", std::string_view("keep me"));
    // Both planted links have the names of files Unpack is about to write, one leading to the FIFO
    // and one to an ordinary file.
    std::filesystem::create_symlink(folder_ / "fifo", folder_ / "edited" / "manifest");
    std::filesystem::create_symlink(folder_ / "precious", folder_ / "edited" / "0-cells.png");
    piclist::Unpack(folder_ / "out.dxg", folder_ / "edited", true);
    char byte = 0;
    // Read gives 0 or -1 when nothing was written, and 1 as soon as a single byte has arrived.
    EXPECT_LE(read(reader, &byte, 1), 0) << "nothing reached the FIFO";
    close(reader);
    EXPECT_EQ(ReadFile(folder_ / "precious"), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(folder_ / "edited" / "manifest"));
    EXPECT_EQ(ReadFile(folder_ / "edited" / "manifest").rfind("picture cells 0-cells.png", 0), 0u);
}
#endif

// The output's name is checked before the manifest and its sheets are read: a folder there is
// named at once, though a sheet is missing too.
TEST_F(PackTest, PackChecksItsOutputBeforeReadingAnySheet)
{
    // With a sheet missing, a Pack that read the sheets first would complain about cells.png
    // instead of the output.
    std::filesystem::remove(folder_ / "cells.png");
    std::filesystem::create_directories(folder_ / "taken.dxg");
    EXPECT_EQ(MessageOf([&] { piclist::Pack(manifest_, folder_ / "taken.dxg"); }),
              (folder_ / "taken.dxg").string() + ": ファイルではなくフォルダーです");
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "taken.dxg"));
}

// A forced folder is replaced whole, whatever it held, a folder in a file's place too.
TEST_F(PackTest, UnpackForcedReplacesTheWholeFolder)
{
    piclist::Pack(manifest_, folder_ / "out.dxg");
    // A folder stands where the manifest file has to go, so opening that name for writing would
    // fail; it has to be removed first.
    std::filesystem::create_directories(folder_ / "edited" / "manifest");
    piclist::Unpack(folder_ / "out.dxg", folder_ / "edited", true);
    EXPECT_EQ(FolderNames(folder_ / "edited"), (std::vector<std::string>{"0-cells.png", "1-tiles.png", "manifest"}));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_ / "edited" / "manifest"));
}

// The disk fills after the first picture: the old folder stays as it was, its manifest with its
// own pictures, never a new picture beside an old manifest.
TEST_F(PackTest, UnpackOnAFullDiskLeavesTheOldFolder)
{
    const test_support::SmallDisk disk("64k");
    if (!disk.Ready()) GTEST_SKIP() << "no small file system can be mounted here";
    // Packed outside the small disk, so that only Unpack uses up its room.
    piclist::Pack(manifest_, folder_ / "out.dxg");
    const std::string oldManifest = "picture other 0-other.png 1x1 transparent=none\n";
    std::filesystem::create_directories(disk / "edited");
    WriteFile(disk / "edited" / "manifest", std::string_view(oldManifest));
    // 64 KiB are 16 pages of 4096 bytes. The old manifest and this file take one page each and the
    // filler takes 13, which leaves one.
    WriteFile(disk / "edited" / "0-other.png", std::string_view("x"));
    // Room for one page more: the first picture.
    WriteFile(disk / "filler", std::string(13 * 4096, 'f'));
    // "(no error)" is the text for a call that raised nothing. Which step meets the full disk is
    // not fixed, so any other message will do.
    EXPECT_NE(MessageOf([&] { piclist::Unpack(folder_ / "out.dxg", disk / "edited", true); }), "(no error)");
    EXPECT_EQ(FolderNames(disk / "edited"), (std::vector<std::string>{"0-other.png", "manifest"}));
    EXPECT_EQ(ReadFile(disk / "edited" / "manifest"), oldManifest);
    EXPECT_EQ(FolderNames(disk.Path()), (std::vector<std::string>{"edited", "filler"})) << "nothing staged is left";
}

// A link where the folder should be is refused, as --png refuses one, never written through.
TEST_F(PackTest, UnpackAndCellsRefuseALinkedFolder)
{
    piclist::Pack(manifest_, folder_ / "out.dxg");
    std::filesystem::create_directories(folder_ / "elsewhere");
    // The link's target is relative and is looked up from the link's own folder, so it leads to
    // the elsewhere beside it.
    std::filesystem::create_directory_symlink("elsewhere", folder_ / "linked");
    EXPECT_EQ(MessageOf([&] { piclist::Unpack(folder_ / "out.dxg", folder_ / "linked", true); }),
              (folder_ / "linked").string() + ": フォルダーではありません");
    // Only the fact of an error is checked for the cells command, not its wording. The empty
    // folder below shows that neither command wrote through the link.
    EXPECT_NE(MessageOf([&] { piclist::WriteCells(manifest_, folder_ / "linked"); }), "(no error)");
    EXPECT_TRUE(std::filesystem::is_empty(folder_ / "elsewhere"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "linked"));
}

TEST_F(PackTest, ErrorsInTheSheetsNameTheManifestLine)
{
    WriteFile(folder_ / "cells.png", std::string_view("not a png"));
    // The place in the manifest comes first, then the sheet's path, then what is wrong with it, so
    // the line to edit and the broken file are both named.
    EXPECT_EQ(MessageOf([&] { piclist::Pack(manifest_, folder_ / "out.dxg"); }),
              manifest_.string() + ":1: " + (folder_ / "cells.png").string() + ": PNG ではありません");
    std::filesystem::remove(folder_ / "tiles.png");
    WriteFile(folder_ / "cells.png", toolbox::EncodePicturePng(FourCells(), Magenta));
    EXPECT_EQ(MessageOf([&] { piclist::Pack(manifest_, folder_ / "out.dxg"); }),
              manifest_.string() + ":4: " + (folder_ / "tiles.png").string() + ": ファイルが見つかりません");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out.dxg"));
}

TEST(PictureListing, OneLinePerPicture)
{
    const std::vector<platform::Picture> pictures{
        MakePicture("hero", 32, 32, Surface(320, 160), 0xFF00AA),
        MakePicture("tiles", 16, 16, Surface(48, 16)),
    };
    // A sheet of 320 x 160 holds 10 x 5 = 50 patterns of 32 x 32, and one of 48 x 16 holds 3 of 16
    // x 16. Colours are shown in small letters however they were written.
    EXPECT_EQ(piclist::ListPictures(pictures),
              "0 hero 32x32 patterns=50 transparent=#ff00aa\n"
              "1 tiles 16x16 patterns=3 transparent=none\n");
}

TEST(PictureListing, NamesShowEscaped)
{
    const std::vector<platform::Picture> pictures{MakePicture("gpj.\xe2\x80\xae" "exe\x1b[2J", 1, 1, Surface(1, 1))};
    // The character that reverses the direction of text is shown by its code point and the escape
    // byte as \x1b, so a name cannot change how the listing looks on a terminal.
    EXPECT_EQ(piclist::ListPictures(pictures), "0 gpj.U+202Eexe\\x1b[2J 1x1 patterns=1 transparent=none\n");
}

// Status is the exit code, which these tests expect to be 0 for success, 1 for a reported error
// and 2 for wrong usage.
struct ProgramRun {
    int Status;
    std::string Out;
    std::string Err;
};

// Runs the built piclist with these arguments (each quoted for the shell), after the shell
// command before when one is given.
ProgramRun RunPiclist(const TempFolder& folder, const std::vector<std::string>& args, const std::string& before = "")
{
    // The text in before is not quoted and runs in the same shell, so a ulimit given there holds
    // for the program too. Arguments stand in single quotes and must not contain one.
    std::string command = before + "'" TAVRIN_BINARY_DIR "/piclist'";
    for (const std::string& arg : args) command += " '" + arg + "'";
    // The pipe carries only standard output, so errors go to a file in the test's folder. Each run
    // overwrites it, and it stays there, where a listing of the folder would show it.
    const auto err = folder / "stderr.txt";
    command += " 2>'" + err.string() + "'";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[256];
    // Standard output is read to its end before the pipe is closed, so a long output can neither
    // block the program nor be cut short.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.Out.append(buffer, n);
    // Closing the pipe waits for the program to finish, so the error file is complete when the
    // next line reads it.
    run.Status = WEXITSTATUS(pclose(pipe));
    run.Err = ReadFile(err);
    return run;
}

TEST_F(PackTest, TheProgramListsPacksAndReportsErrors)
{
    const std::string packed = (folder_ / "out.dxg").string();
    const ProgramRun pack = RunPiclist(folder_, {"pack", manifest_.string(), packed});
    EXPECT_EQ(pack.Status, 0) << pack.Err;

    const ProgramRun list = RunPiclist(folder_, {"list", packed});
    EXPECT_EQ(list.Status, 0);
    EXPECT_EQ(list.Out,
              "0 cells 2x1 patterns=4 transparent=#ff00ff\n"
              "1 tiles 2x2 patterns=3 transparent=none\n");
    // A successful run leaves standard error empty, so warnings would be noticed here.
    EXPECT_EQ(list.Err, "");

    const ProgramRun missing = RunPiclist(folder_, {"list", (folder_ / "missing.dxg").string()});
    EXPECT_EQ(missing.Status, 1);
    EXPECT_EQ(missing.Err, "piclist: 画像リストファイル \"" + (folder_ / "missing.dxg").string() +
                               "\" を読み込めません: ファイルが見つかりません\n");

    // The swap names a palette that is not defined, and the program puts its own name in front of
    // the message the library raised.
    WriteFile(folder_ / "bad.manifest", "picture cells cells.png 2x1 transparent=#ff00ff\nswap 0 +1 nothing\n");
    const ProgramRun bad = RunPiclist(folder_, {"pack", (folder_ / "bad.manifest").string(), packed});
    EXPECT_EQ(bad.Status, 1);
    EXPECT_EQ(bad.Err, "piclist: " + (folder_ / "bad.manifest").string() + ":2: パレット nothing がありません\n");

    // The bad word is made of terminal control characters. The message has to quote it, but in
    // escaped form, so that printing the error does not send them to the terminal.
    WriteFile(folder_ / "bad.manifest", "\x1b]0;owned\x07\xe2\x80\xae\n");
    const ProgramRun raw = RunPiclist(folder_, {"pack", (folder_ / "bad.manifest").string(), packed});
    EXPECT_EQ(raw.Status, 1);
    EXPECT_EQ(raw.Err, "piclist: " + (folder_ / "bad.manifest").string() + ":1: 不明な指示です: \\x1b]0;owned\\x07U+202E\n");
}

// Sixteen lines naming one 8192 x 8192 sheet: a gigapixel together, refused from the headers
// alone. Decoding even one of them would take 512 MiB, four times the cap.
TEST_F(PackTest, SheetsTooLargeTogetherAreRefusedBeforeAnyIsDecoded)
{
#if defined(TAVRIN_ADDRESS_SANITIZER)
    // The sanitizer reserves a huge range of addresses for its own use, far beyond the cap set
    // below.
    GTEST_SKIP() << "a memory cap does not apply to a sanitized build";
#endif
    constexpr std::uint32_t Side = 8192;
    test_support::PngForm form;
    form.Width = form.Height = Side;
    form.Depth = 1;
    // At one bit a pixel a row is a filter byte and 8192 / 8 = 1024 bytes of pixels, so the raw
    // rows come to 8192 x 1025 bytes, about 8 MiB, and the test itself stays small.
    form.Rows.assign(std::size_t{Side} * (1 + Side / 8), 0);
    WriteFile(folder_ / "big.png", test_support::BuildPng(form));
    std::string manifest;
    // The names must differ, as a repeated one would be refused while the manifest is parsed. The
    // sheet may be the same each time and counts anew for each picture.
    for (int i = 0; i < 16; ++i) manifest += "picture p" + std::to_string(i) + " big.png 8x8 transparent=none\n";
    WriteFile(manifest_, manifest);

    // The shell counts ulimit -v in KiB, so 131072 is 128 MiB of address space.
    const ProgramRun run =
        RunPiclist(folder_, {"pack", manifest_.string(), (folder_ / "out.dxg").string()}, "ulimit -v 131072 && ");
    EXPECT_EQ(run.Status, 1);
    // One sheet has 67108864 pixels, already over the limit of 16777216. The message still gives
    // the total, 16 x 67108864 = 1073741824, so all headers are added up before anything is
    // refused.
    EXPECT_EQ(run.Err, "piclist: 画素数が多すぎます (合計 1073741824、上限 16777216)\n");
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out.dxg"));
}

// A picture-list file of one picture whose sheet is the PNG as it is, written by hand: the
// writer would make every sheet 8-bit RGBA.
Bytes PictureFileOf(const Bytes& png)
{
    Bytes picture;
    // Numbers are stored in four bytes with the lowest first: 16 becomes 16, 0, 0, 0.
    const auto u32 = [&picture](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) picture.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    // The length of the name that follows; the two have to change together.
    u32(5);
    picture.insert(picture.end(), {'s', 'h', 'e', 'e', 't'});
    u32(16);
    u32(16);
    picture.insert(picture.end(), {0, 0, 0, 0});
    u32(static_cast<std::uint32_t>(png.size()));
    picture.insert(picture.end(), png.begin(), png.end());
    // The checksum is worked out before its own bytes are added, so it covers the picture from the
    // length of the name to the end of the PNG.
    u32(toolbox::Crc32(picture));
    Bytes file{'T', 'V', 'P', 'L', 2, 0, 0, 0, 1, 0, 0, 0};
    file.insert(file.end(), picture.begin(), picture.end());
    // The second checksum covers the header and the whole picture, with the picture's own
    // checksum. It is kept in a variable because adding bytes to the file would change what it is
    // taken over. The lambda above writes only to the picture, hence the loop of its own.
    const std::uint32_t whole = toolbox::Crc32(file);
    for (int shift = 0; shift < 32; shift += 8) file.push_back(static_cast<std::uint8_t>(whole >> shift));
    return file;
}

// The costliest sheet a file may hold, 16 Mi pixels of 16-bit RGBA interlaced (1 MiB on the
// disk), read within 12 bytes a pixel: its rows and its pixels, nothing more.
TEST_F(PackTest, TheCostliestSheetIsReadWithinItsBound)
{
#if defined(TAVRIN_ADDRESS_SANITIZER)
    GTEST_SKIP() << "a memory cap does not apply to a sanitized build";
#endif
    // 4096 x 4096 is 16777216 pixels, exactly the limit the test above sees in the message. With
    // four channels of 16 bits, a pixel takes 8 bytes in the rows, which leaves 4 of the 12 for
    // the decoded pixel.
    test_support::PngForm form;
    form.Width = form.Height = 4096;
    form.Depth = 16;
    form.ColourType = 6;
    form.Interlace = 1;
    // An interlaced PNG stores seven smaller pictures one after the other, and each row of each
    // has a filter byte of its own. The first pass takes every eighth pixel both ways: 512 rows of
    // 1 + 8 x 512 = 4097 bytes. The stream must have exactly the sum of these lengths to match the
    // header.
    std::size_t rows = 0;
    for (const platform::PngPass& pass : platform::InterlacePasses)
        rows += static_cast<std::size_t>(pass.Rows(4096)) * (1 + 8 * static_cast<std::size_t>(pass.Columns(4096)));
    form.Stream = test_support::ZerosZlib(rows);
    WriteFile(folder_ / "costly.dxg", PictureFileOf(test_support::BuildPng(form)));

    // 192 MiB for the rows and the pixels, the rest for the program and the file.
    const ProgramRun run = RunPiclist(folder_, {"list", (folder_ / "costly.dxg").string()}, "ulimit -v 262144 && ");
    // The cap of 262144 KiB is 256 MiB, so 64 MiB are left beside the sheet's 192. Another full
    // copy of the pixels would take 64 MiB more and leave nothing for the program.
    EXPECT_EQ(run.Status, 0) << run.Err;
    // 4096 / 16 = 256 patterns each way make 65536.
    EXPECT_EQ(run.Out, "0 sheet 16x16 patterns=65536 transparent=none\n");
}

TEST(PiclistProgram, BadUsageShowsUsage)
{
    // Only the error file of each run goes here; the arguments name files that do not exist, as
    // the usage has to be refused before any is opened.
    TempFolder folder;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"list"}, {"pack", "one"}, {"unpack", "a", "b", "c"}, {"frobnicate", "x"}}) {
        const ProgramRun run = RunPiclist(folder, args);
        // The code differs from the 1 of a failed command, so a script can tell a wrong call from
        // a bad file.
        EXPECT_EQ(run.Status, 2);
        EXPECT_EQ(run.Err.rfind("使い方:\n", 0), 0u) << run.Err;
        EXPECT_NE(run.Err.find("piclist pack MANIFEST OUTPUT.dxg"), std::string::npos);
    }
}

// The pictures the build packs for the game: the tile sheet and the hero's sheet with its
// generated charging variants.
TEST(GamePictures, ArePackedWithTheirVariants)
{
    // The file comes from the build and not from this test, so the pictures have to be built
    // before it runs.
    const auto tiles = platform::ReadPictureFile(TAVRIN_BINARY_DIR "/image/etc/block.dxg");
    ASSERT_FALSE(tiles.empty());
    EXPECT_EQ(tiles[0].PatternWidth, 16);
    EXPECT_EQ(tiles[0].PatternHeight, 16);
    // At least three, not exactly, so that patterns can be added to the sheet without touching
    // this test.
    EXPECT_GE(tiles[0].PatternCount(), 3);

    const auto hero = platform::ReadPictureFile(TAVRIN_BINARY_DIR "/image/tavrin/normal.dxg");
    ASSERT_FALSE(hero.empty());
    const platform::Picture& sheet = hero[0];
    EXPECT_EQ(sheet.PatternWidth, 32);
    EXPECT_EQ(sheet.PatternHeight, 32);
    // The loop below draws patterns up to 42, so the test has to stop here if the sheet is too
    // short.
    ASSERT_GE(sheet.PatternCount(), 50);
    // Every variant cell was filled by the pack step: something in it is not transparent.
    for (const int pattern : {20, 21, 22, 23, 24, 25, 26, 28, 30, 31, 32, 33, 34, 35, 36, 38, 41, 42}) {
        // The cell is filled with a colour that serves as a marker. Transparent pixels leave it
        // standing, so a single pixel of another colour proves that the pattern has something in
        // it. The check relies on the sheet not being drawn in that very colour.
        Surface cell(32, 32);
        cell.Fill(0x123456);
        sheet.Draw(cell, 0, 0, pattern);
        const bool drawn = std::any_of(cell.Pixels().begin(), cell.Pixels().end(), [](Pixel p) { return p != 0x123456; });
        EXPECT_TRUE(drawn) << "pattern " << pattern;
    }
}

}  // namespace
