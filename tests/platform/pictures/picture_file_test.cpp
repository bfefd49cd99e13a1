/*
 * Checks the picture-list format from both ends: pictures are encoded in memory and parsed back,
 * and byte streams built by hand or damaged on purpose must be refused with a particular message.
 * Two kinds of input are used. The encoder writes version 2, which ends each picture and the whole
 * file with a checksum, while FileFields and the hand-written streams use version 1, which has
 * none, so a bad field reaches its own check instead of failing as damage. Errors are compared by
 * their text, so changing a message in the reader or the encoder means changing it here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "support/picture_fixtures.h"
#include "toolbox/checksum/checksum.h"
#include "platform/error.h"
#include "platform/pictures/picture_file.h"
#include "platform/pictures/picture_png.h"
#include "support/cases.h"
#include "support/png_builder.h"
#include "toolbox/png/png_encode.h"
#include "toolbox/picture_file/picture_file_write.h"

namespace {

using picture_test::ByteWriter;
using picture_test::MessageOf;
using picture_test::MakePicture;
using picture_test::NumberedSheet;
using picture_test::RgbaPng;
using platform::Error;
using platform::Picture;
using platform::Pixel;

// Has to agree with the ff 00 ff that FileFields::Colour writes, because the test of the unspoiled
// fields compares the parsed colour with this constant.
constexpr Pixel Magenta = 0xff00ff;

// Sizes are compared before pixels because the pixel lists alone cannot tell shapes apart: 2 x 8
// and 4 x 4 both hold 16 values. A failed ASSERT leaves only this helper, so the calling test goes
// on to its next picture.
void ExpectSamePixels(const platform::Surface& actual, const platform::Surface& expected)
{
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    EXPECT_EQ(actual.Pixels(), expected.Pixels());
}

TEST(PictureFile, EncodedPicturesParseBackUnchanged)
{
    // With 2 x 3 patterns a 7 x 6 sheet has 7 / 2 = 3 columns and 6 / 3 = 2 rows, hence the count
    // of 6 expected at the end. The seventh column belongs to no pattern, yet its pixels must
    // survive as well, which is why one of the keyed pixels sits at (6, 5).
    platform::Surface hero = NumberedSheet(7, 6);
    hero.Set(1, 1, Magenta);
    hero.Set(6, 5, Magenta);
    // The three pictures differ in what is easily lost: one has a colour key, one has a name
    // outside ASCII and no key, and one has an empty name and black as its key. Black is the value
    // 0, so a reader that took 0 for "no transparent colour" would fail on the last.
    const std::vector<Picture> pictures{
        MakePicture("hero", 2, 3, hero, Magenta),
        MakePicture("タイル", 16, 16, NumberedSheet(48, 16)),
        MakePicture("", 1, 1, NumberedSheet(1, 1), 0x000000),
    };

    const std::vector<Picture> parsed = platform::ParsePictureFile(toolbox::EncodePictureFile(pictures));

    ASSERT_EQ(parsed.size(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(parsed[i].Name, pictures[i].Name);
        EXPECT_EQ(parsed[i].PatternWidth, pictures[i].PatternWidth);
        EXPECT_EQ(parsed[i].PatternHeight, pictures[i].PatternHeight);
        EXPECT_EQ(parsed[i].Transparent, pictures[i].Transparent);
        ExpectSamePixels(parsed[i].Pixels, pictures[i].Pixels);
    }
    EXPECT_EQ(parsed[0].PatternCount(), 6);
}

// Zero pictures is valid at this level. The refusal of such a file comes from
// PictureList::LoadFromFile, not from the parser.
TEST(PictureFile, AnEmptyListIsAFile)
{
    EXPECT_TRUE(platform::ParsePictureFile(toolbox::EncodePictureFile({})).empty());
}

TEST(PictureFile, SheetsUpToTheLimitsAreRead)
{
    // Both limits are inclusive: 4096 for a pattern side and 8192 for a sheet side, giving 8192 /
    // 4096 = 2 patterns each. The values one above, 4097 and 8193, are among the malformed cases
    // below.
    const std::vector<Picture> pictures{
        MakePicture("wide", 4096, 1, NumberedSheet(8192, 1)),
        MakePicture("tall", 1, 4096, NumberedSheet(1, 8192)),
    };
    const std::vector<Picture> parsed = platform::ParsePictureFile(toolbox::EncodePictureFile(pictures));
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0].PatternCount(), 2);
    EXPECT_EQ(parsed[1].PatternCount(), 2);
}

TEST(PicturePng, AlphaBelowHalfTakesTheTransparentColour)
{
    // Four pixels with alpha 0, 127, 128 and 255.
    const auto png = RgbaPng(4, 1, {1, 2, 3, 0, 4, 5, 6, 127, 7, 8, 9, 128, 10, 11, 12, 255});

    const platform::Surface keyed = platform::DecodePicturePng(png, Magenta);
    EXPECT_EQ(keyed.Pixels(), (std::vector<Pixel>{Magenta, Magenta, 0x070809, 0x0a0b0c}));

    // Without a transparent colour the alpha is not looked at.
    const platform::Surface plain = platform::DecodePicturePng(png, std::nullopt);
    EXPECT_EQ(plain.Pixels(), (std::vector<Pixel>{0x010203, 0x040506, 0x070809, 0x0a0b0c}));
}

TEST(PicturePng, TransparentPixelsAreWrittenClear)
{
    platform::Surface sheet = NumberedSheet(3, 1);
    sheet.Set(1, 0, Magenta);
    // Read back without a colour key: the transparent pixel must still be told apart by alpha.
    const platform::Surface reread = platform::DecodePicturePng(toolbox::EncodePicturePng(sheet, Magenta), 0x123456);
    EXPECT_EQ(reread.Pixels(), (std::vector<Pixel>{sheet.At(0, 0), 0x123456, sheet.At(2, 0)}));
}

// Every field of a one-picture file, so that a case can spoil exactly one of them.
struct FileFields {
    std::string Magic = "TVPL";
    std::uint32_t Version = 1;
    std::uint32_t Count = 1;
    std::string Name = "hero";
    // When set, this is written in place of the real length of Name, so the length and the bytes
    // can disagree. Left unset, the length follows Name, and a case that changes only the name
    // still yields a well-formed record.
    std::optional<std::uint32_t> NameLength;
    std::uint32_t Width = 2;
    std::uint32_t Height = 2;
    // 1 means that Colour is the transparent colour and 0 that there is none. The three colour
    // bytes are present in both cases, so the PNG length keeps its place in the record.
    std::uint8_t Flag = 1;
    std::vector<std::uint8_t> Colour{0xff, 0x00, 0xff};
    // A 4 x 2 sheet cut into the 2 x 2 patterns above gives two patterns, the count that the
    // unspoiled file is checked for.
    std::vector<std::uint8_t> Png = toolbox::EncodePicturePng(NumberedSheet(4, 2), std::nullopt);
    // Works for Png as NameLength does for Name: it replaces the written length and leaves the
    // bytes as they are.
    std::optional<std::uint32_t> PngLength;
    std::string Trailer;

    // The order of the calls is the layout of the file: a 12-byte header of magic, version and
    // count, then one record, then the trailer. With the default name, its length is at byte 12,
    // its letters at 16 to 19 and the pattern width at 20. Other tests here cut and spoil at such
    // fixed offsets, so moving a field means revisiting them.
    std::vector<std::uint8_t> Bytes() const
    {
        ByteWriter out;
        out.Raw(Magic).U32(Version).U32(Count);
        out.U32(NameLength.value_or(static_cast<std::uint32_t>(Name.size()))).Raw(Name);
        out.U32(Width).U32(Height).U8(Flag).Raw(Colour);
        out.U32(PngLength.value_or(static_cast<std::uint32_t>(Png.size()))).Raw(Png).Raw(Trailer);
        return out.Bytes;
    }
};

// Guards the malformed cases: they prove something only if the file is good before the spoiling,
// so that the one changed field is what gets refused.
TEST(PictureFile, TheUnspoiledFieldsMakeAGoodFile)
{
    const auto pictures = platform::ParsePictureFile(FileFields{}.Bytes());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].Name, "hero");
    EXPECT_EQ(pictures[0].Transparent, Magenta);
    EXPECT_EQ(pictures[0].PatternCount(), 2);
}

// Spoil changes a fresh FileFields before it is turned into bytes. Message is a fragment to be
// found in the error text, not the whole of it, so it should be long enough to pick out the
// intended check.
struct MalformedCase {
    const char* Name;
    std::function<void(FileFields&)> Spoil;
    const char* Message;
};

class MalformedFile : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedFile, RaisesErrorSayingWhatIsWrong)
{
    FileFields fields;
    GetParam().Spoil(fields);
    const auto bytes = fields.Bytes();
    const std::string message = MessageOf([&] { platform::ParsePictureFile(bytes); });
    EXPECT_NE(message.find(GetParam().Message), std::string::npos) << message;
}

// Takes the bytes by value, so the caller's buffer stays whole. The size must not exceed that of
// the input, since resize would then append zeros instead of cutting.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

// Pictures are counted from zero in messages, so a count of 2 with one record fails at picture 1.
// Sizes of 0xffffffff must be reported as 4294967295, which shows that they are not turned into
// negative numbers or wrapped by an addition. The bad names each break UTF-8 in another way, for
// instance ed a0 80 would be the surrogate U+D800 and f4 90 80 80 would be U+110000, one past the
// last character. Cutting a PNG at 33 leaves its 8-byte signature and the 25 bytes of the IHDR
// chunk.
const MalformedCase MalformedCases[] = {
    {"WrongMagic", [](FileFields& f) { f.Magic = "TVPX"; }, "画像リストファイルではありません"},
    {"UnknownVersion", [](FileFields& f) { f.Version = 3; }, "対応していない版です (3)"},
    {"VersionZero", [](FileFields& f) { f.Version = 0; }, "対応していない版です (0)"},
    {"TooManyPictures", [](FileFields& f) { f.Count = 4097; }, "画像の数が多すぎます (4097)"},
    {"AbsurdPictureCount", [](FileFields& f) { f.Count = 0xffffffff; }, "画像の数が多すぎます (4294967295)"},
    {"FewerPicturesThanCounted", [](FileFields& f) { f.Count = 2; }, "画像 1: データが途中で終わっています"},
    {"NameLongerThanTheFile", [](FileFields& f) { f.NameLength = 100000; },
     "画像 0: 名前の長さ (100000) がファイルの残りを超えています"},
    {"NameLengthAtTheTop", [](FileFields& f) { f.NameLength = 0xffffffff; }, "名前の長さ (4294967295)"},
    {"NameNotUtf8", [](FileFields& f) { f.Name = "\xff"; }, "名前が UTF-8 ではありません"},
    {"NameWithStrayContinuation", [](FileFields& f) { f.Name = "a\x80"; }, "UTF-8 ではありません"},
    {"NameWithOverlongForm", [](FileFields& f) { f.Name = "\xc0\xaf"; }, "UTF-8 ではありません"},
    {"NameWithSurrogate", [](FileFields& f) { f.Name = "\xed\xa0\x80"; }, "UTF-8 ではありません"},
    {"NameCutMidCharacter", [](FileFields& f) { f.Name = "\xe3\x81"; }, "UTF-8 ではありません"},
    {"NamePastUnicode", [](FileFields& f) { f.Name = "\xf4\x90\x80\x80"; }, "UTF-8 ではありません"},
    {"PatternWidthZero", [](FileFields& f) { f.Width = 0; }, "パターンの大きさが正しくありません (0x2)"},
    {"PatternHeightZero", [](FileFields& f) { f.Height = 0; }, "パターンの大きさが正しくありません (2x0)"},
    {"PatternWidthTooLarge", [](FileFields& f) { f.Width = 4097; }, "(4097x2)"},
    {"PatternHeightTooLarge", [](FileFields& f) { f.Height = 4097; }, "(2x4097)"},
    {"PatternWidthAtTheTop", [](FileFields& f) { f.Width = 0xffffffff; }, "(4294967295x2)"},
    {"TransparentFlagUnknown", [](FileFields& f) { f.Flag = 2; }, "透明色の指定が正しくありません (2)"},
    {"PngLongerThanTheFile", [](FileFields& f) { f.PngLength = static_cast<std::uint32_t>(f.Png.size() + 1); },
     "PNG の長さ"},
    {"PngLengthAtTheTop", [](FileFields& f) { f.PngLength = 0xffffffff; }, "PNG の長さ (4294967295)"},
    {"PngNotAPng", [](FileFields& f) { f.Png = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}; }, "PNG ではありません"},
    {"PngEmpty", [](FileFields& f) { f.Png.clear(); }, "PNG ではありません"},
    {"PngCutAfterItsHeader", [](FileFields& f) { f.Png = Cut(f.Png, 33); }, "画像 0: PNG を展開できません"},
    {"PngGarbageAfterSignature", [](FileFields& f) {
         // Shrinking to 8 keeps just the PNG signature, and growing to 40 then adds 32 bytes of
         // filler. The data therefore passes as a PNG and has to fail later, while its chunks are
         // read.
         f.Png.resize(8);
         f.Png.resize(40, 0x5a);
     },
     "PNG を展開できません"},
    {"SheetTooWide", [](FileFields& f) { f.Png = RgbaPng(8193, 1, std::vector<std::uint8_t>(8193 * 4)); },
     "画像の大きさが正しくありません (8193x1)"},
    {"SheetTooTall", [](FileFields& f) { f.Png = RgbaPng(1, 8193, std::vector<std::uint8_t>(8193 * 4)); },
     "画像の大きさが正しくありません (1x8193)"},
    {"BytesAfterTheLastPicture", [](FileFields& f) { f.Trailer = "x"; }, "最後の画像の後に余分なデータがあります"},
};

// GoogleTest needs the generated names to be unique within the suite and made of ASCII letters,
// digits and underscores, so new cases should be named accordingly.
INSTANTIATE_TEST_SUITE_P(PictureFile, MalformedFile, ::testing::ValuesIn(MalformedCases), CaseName());

TEST(PictureFile, EveryTruncationRaisesError)
{
    const std::vector<std::uint8_t> whole = toolbox::EncodePictureFile({
        MakePicture("主人公", 2, 2, NumberedSheet(4, 4), Magenta),
        MakePicture("tiles", 1, 1, NumberedSheet(3, 1)),
    });
    for (std::size_t size = 0; size < whole.size(); ++size) {
        // A buffer of exactly this size, so a read past its end is a read past the allocation.
        const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(platform::ParsePictureFile(part), Error) << "cut at " << size;
    }
    // The whole file must still be read. Without this, a reader that refused everything would pass
    // the loop above.
    EXPECT_EQ(platform::ParsePictureFile(whole).size(), 2u);
}

// Whatever byte is spoiled, the reader either reads the file or raises Error: it never crashes,
// never raises anything else and never hands back a picture that breaks the drawing.
// A one-picture file with its two checksums made to fit its bytes again.
void Reseal(std::vector<std::uint8_t>& file)
{
    // Writes the lowest byte first, the order in which the file stores its numbers: 0x01020304
    // becomes 04 03 02 01.
    const auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    constexpr std::size_t Header = 12;  // magic, version, count
    // A view, not a copy, so the second checksum sees what the first put has just written. The
    // file is not resized while the view is in use.
    const std::span<const std::uint8_t> bytes(file);
    // The picture's checksum must be set first because the file's checksum covers it too. The
    // picture's runs from byte 12 up to the last 8 bytes, which is right for one picture only:
    // with two, the range would swallow the first one's checksum.
    put(file.size() - 8, toolbox::Crc32(bytes.subspan(Header, file.size() - 8 - Header)));
    put(file.size() - 4, toolbox::Crc32(bytes.first(file.size() - 4)));
}

// Behind the checksums: every byte before them spoiled three ways and the checksums made to fit,
// the reader refuses the file with a reason, or reads one picture that keeps to the format's
// limits and whose every pattern draws inside the surface. Nothing spoiled in the magic or the
// version is ever read.
TEST(PictureFile, EverySpoiledByteIsReadOrRefused)
{
    const std::vector<std::uint8_t> whole =
        toolbox::EncodePictureFile({MakePicture("hero", 2, 2, NumberedSheet(4, 4), Magenta)});
    constexpr std::size_t MagicAndVersion = 8;
    int read = 0;
    int refused = 0;
    // Stops before the last 8 bytes, the two checksums, since Reseal would overwrite any change
    // made there.
    for (std::size_t at = 0; at + 8 < whole.size(); ++at) {
        // The masks flip the lowest bit, the highest bit and all bits, so a byte of 2 becomes 3,
        // 130 and 253. None of these turns version 2 into version 1, which would be read without
        // checksums.
        for (const std::uint8_t mask : {0x01, 0x80, 0xff}) {
            SCOPED_TRACE(testing::Message() << "byte " << at << " ^ " << int{mask});
            std::vector<std::uint8_t> spoiled = whole;
            spoiled[at] ^= mask;
            Reseal(spoiled);
            std::vector<Picture> pictures;
            try {
                // Only Error is caught. An exception of another type leaves the test body, and
                // GoogleTest reports that as a failure.
                pictures = platform::ParsePictureFile(spoiled);
            } catch (const Error& error) {
                ++refused;
                EXPECT_STRNE(error.what(), "");
                continue;
            }
            ++read;
            EXPECT_GE(at, MagicAndVersion);
            // A spoiled count must end in a refusal: 1 ^ 0x01 gives 0 and 1 ^ 0x80 gives 129, and
            // neither fits a file with one record.
            ASSERT_EQ(pictures.size(), 1u);
            const Picture& picture = pictures[0];
            EXPECT_TRUE(picture.PatternWidth >= 1 && picture.PatternWidth <= 4096) << picture.PatternWidth;
            EXPECT_TRUE(picture.PatternHeight >= 1 && picture.PatternHeight <= 4096) << picture.PatternHeight;
            const platform::Surface& pixels = picture.Pixels;
            EXPECT_TRUE(pixels.Width() >= 1 && pixels.Width() <= 8192 && pixels.Height() >= 1 && pixels.Height() <= 8192);
            EXPECT_EQ(pixels.Pixels().size(), static_cast<std::size_t>(pixels.Width()) * pixels.Height());
            // Patterns drawn past the corner of a small surface land only inside it.
            platform::Surface dest(8, 8);
            // Drawn at (7, 7), a pattern has only the corner pixel of the 8 x 8 surface left to
            // it. Rows 0 to 6 must therefore keep the zero that a new surface starts with, and a
            // pixel there means that clipping went wrong.
            for (int pattern = 0; pattern < picture.PatternCount(); ++pattern) picture.Draw(dest, 7, 7, pattern);
            for (int y = 0; y < 7; ++y)
                for (int x = 0; x < 8; ++x) ASSERT_EQ(dest.At(x, y), 0u) << x << "," << y;
        }
    }
    // Both counters must move. If Reseal no longer matched the format, every file would be refused
    // as damaged and the checks on the pictures would never run.
    EXPECT_GT(read, 0) << "some bytes (the name's letters, the sizes, the colour) can change without harm";
    EXPECT_GT(refused, 0);
}

// Version 2 files carry checksums: no flipped bit gets through, wherever it is.
TEST(PictureFile, EveryFlippedBitOfAFileIsRefused)
{
    const std::vector<std::uint8_t> whole = toolbox::EncodePictureFile(
        {MakePicture("hero", 2, 2, NumberedSheet(4, 4), Magenta), MakePicture("tiles", 1, 1, NumberedSheet(3, 1))});
    for (std::size_t at = 0; at < whole.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::vector<std::uint8_t> spoiled = whole;
            // A single flip cannot make version 2 (binary 10) into version 1 (binary 01), as that
            // takes two. So a flip in the version bytes always gives an unknown version and never
            // a file that is read without checksums.
            spoiled[at] ^= static_cast<std::uint8_t>(1 << bit);
            const std::string message = MessageOf([&] { platform::ParsePictureFile(spoiled); });
            // The magic and the version are told apart by what they say; the rest is damage.
            const char* says = at < 4 ? "画像リストファイルではありません" : at < 8 ? "対応していない版です" : "壊れています";
            EXPECT_NE(message.find(says), std::string::npos) << "byte " << at << " bit " << bit << ": " << message;
        }
    }
}

TEST(PictureFile, DamageNamesThePicture)
{
    const std::vector<std::uint8_t> whole = toolbox::EncodePictureFile(
        {MakePicture("hero", 2, 2, NumberedSheet(4, 4), Magenta), MakePicture("tiles", 1, 1, NumberedSheet(3, 1))});
    const auto spoiled = [&](std::size_t at) {
        std::vector<std::uint8_t> bytes = whole;
        bytes[at] ^= 0x20;
        return MessageOf([&] { platform::ParsePictureFile(bytes); });
    };
    // The first two offsets fall inside the records of the last and the first picture, whose own
    // checksums put a number to the damage. The last byte belongs to the file's checksum, and the
    // count at byte 8 lies before the range of any picture's checksum, so those two can only be
    // blamed on the file.
    EXPECT_EQ(spoiled(whole.size() - 30), "画像 1 が壊れています (チェックサムが合いません)");
    EXPECT_EQ(spoiled(20), "画像 0 が壊れています (チェックサムが合いません)");
    EXPECT_EQ(spoiled(whole.size() - 1), "ファイルが壊れています (チェックサムが合いません)");
    EXPECT_EQ(spoiled(8), "ファイルが壊れています (チェックサムが合いません)") << "the picture count";
    EXPECT_EQ(MessageOf([&] { platform::ParsePictureFile(Cut(whole, whole.size() - 1)); }),
              "画像 1 が壊れています (データが途中で終わっています)");

    picture_test::TempFolder folder;
    std::vector<std::uint8_t> bytes = whole;
    bytes[20] ^= 0x01;
    picture_test::WriteFile(folder / "normal.dxg", bytes);
    const std::string path = (folder / "normal.dxg").string();
    // Damage follows the path directly, without the words about a wrong format that
    // ReadPictureFile puts around the other parse errors.
    EXPECT_EQ(MessageOf([&] { platform::ReadPictureFile(path); }),
              "画像リストファイル \"" + path + "\" を読み込めません: 画像 0 が壊れています (チェックサムが合いません)");
}

// A tiny file that claims eight sheets of 8192 x 8192 pixels is refused from their headers, before
// any image data is inflated or any pixel allocated.
TEST(PictureFile, SheetsTooLargeTogetherAreRefusedBeforeDecoding)
{
    test_support::PngForm bomb;
    bomb.Width = 8192;
    bomb.Height = 8192;
    bomb.Depth = 1;
    bomb.Stream = std::vector<std::uint8_t>{0x78, 0x01};  // never looked at
    const std::vector<std::uint8_t> png = test_support::BuildPng(bomb);
    ByteWriter file;
    // Version 1 is used so that the stream can be written without working out checksums.
    file.Raw("TVPL").U32(1).U32(8);
    for (int i = 0; i < 8; ++i) file.U32(1).Raw("b").U32(32).U32(32).U8(0).Raw(std::vector<std::uint8_t>{0, 0, 0}).U32(static_cast<std::uint32_t>(png.size())).Raw(png);
    // 8192 x 8192 is 67108864 pixels, and eight such sheets make the 536870912 in the message. One
    // sheet keeps to the limit of 8192 a side, so it is the sum over all pictures that has to be
    // checked.
    EXPECT_EQ(MessageOf([&] { platform::ParsePictureFile(file.Bytes); }), "画素数が多すぎます (合計 536870912、上限 16777216)");
    // Just under the cap, the sheets are read (here their data is refused).
    ByteWriter one;
    one.Raw("TVPL").U32(1).U32(1).U32(1).Raw("b").U32(32).U32(32).U8(0).Raw(std::vector<std::uint8_t>{0, 0, 0});
    // 4096 x 4096 is exactly 16777216, so the limit itself is allowed. The error now comes from
    // the image data, which proves that the size check was passed.
    bomb.Width = 4096;
    bomb.Height = 4096;
    const std::vector<std::uint8_t> allowed = test_support::BuildPng(bomb);
    one.U32(static_cast<std::uint32_t>(allowed.size())).Raw(allowed);
    EXPECT_EQ(MessageOf([&] { platform::ParsePictureFile(one.Bytes); }), "画像 0: PNG を展開できません (画像データの長さが正しくありません)");
}

struct UnwritableCase {
    const char* Name;
    Picture Item;
    const char* Message;
};

class UnwritablePicture : public ::testing::TestWithParam<UnwritableCase> {};

// The encoder refuses what the reader would refuse, so it never writes a file the game cannot load.
TEST_P(UnwritablePicture, RaisesError)
{
    // A good picture goes first so that the bad one has index 1. The error must begin with that
    // number, which a fixed 0 would not satisfy.
    const std::vector<Picture> pictures{MakePicture("good", 1, 1, NumberedSheet(1, 1)), GetParam().Item};
    const std::string message = MessageOf([&] { toolbox::EncodePictureFile(pictures); });
    EXPECT_EQ(message.rfind("画像 1: ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().Message), std::string::npos) << message;
}

// Every item breaks one rule and is otherwise fine. The limits match the reader's: 4097 is one
// above the largest pattern side, 8193 one above the largest sheet side, and a default Surface is
// 0 x 0.
INSTANTIATE_TEST_SUITE_P(
    PictureFile, UnwritablePicture,
    ::testing::Values(UnwritableCase{"PatternWidthZero", MakePicture("a", 0, 1, NumberedSheet(1, 1)), "パターンの大きさ"},
                      UnwritableCase{"PatternTooTall", MakePicture("a", 1, 4097, NumberedSheet(1, 1)), "パターンの大きさ"},
                      UnwritableCase{"NameNotUtf8", MakePicture("\xfe", 1, 1, NumberedSheet(1, 1)), "UTF-8"},
                      UnwritableCase{"NoPixels", MakePicture("a", 1, 1, platform::Surface()), "画像の大きさが正しくありません (0x0)"},
                      UnwritableCase{"SheetTooWide", MakePicture("a", 1, 1, NumberedSheet(8193, 1)), "画像の大きさ"}),
    CaseName());

TEST(PictureFile, ReadErrorsNameTheFileAndTheReason)
{
    picture_test::TempFolder folder;
    const std::string missing = (folder / "missing.dxg").string();
    const std::string bad = (folder / "bad.dxg").string();
    const std::string cut = (folder / "cut.dxg").string();
    picture_test::WriteFile(bad, std::string_view("not a picture list"));
    // 18 bytes hold the 12-byte header, the 4-byte name length and two letters of "hero". The
    // length of 4 is then more than the 2 bytes left, which is the error expected for this file.
    picture_test::WriteFile(cut, Cut(FileFields{}.Bytes(), 18));
    const auto prefix = [](const std::string& path) { return "画像リストファイル \"" + path + "\" を読み込めません: "; };

    EXPECT_EQ(MessageOf([&] { platform::ReadPictureFile(missing); }), prefix(missing) + "ファイルが見つかりません");
    EXPECT_EQ(MessageOf([&] { platform::ReadPictureFile(folder.Path().string()); }),
              prefix(folder.Path().string()) + "ファイルではなくフォルダーです");
    EXPECT_EQ(MessageOf([&] { platform::ReadPictureFile(bad); }),
              prefix(bad) + "形式が正しくありません (画像リストファイルではありません)");
    EXPECT_EQ(MessageOf([&] { platform::ReadPictureFile(cut); }),
              prefix(cut) + "形式が正しくありません (画像 0: 名前の長さ (4) がファイルの残りを超えています)");
}

// The file written here is version 1, so this also keeps files without checksums readable through
// ReadPictureFile.
TEST(PictureFile, ReadsAGoodFile)
{
    picture_test::TempFolder folder;
    const std::string path = (folder / "good.dxg").string();
    picture_test::WriteFile(path, FileFields{}.Bytes());
    const auto pictures = platform::ReadPictureFile(path);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].Name, "hero");
}

}  // namespace
