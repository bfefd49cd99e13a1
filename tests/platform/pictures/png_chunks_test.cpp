#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/pictures/picture_file.h"
#include "platform/pictures/picture_png.h"
#include "support/picture_fixtures.h"
#include "support/cases.h"
#include "support/png_builder.h"
#include "toolbox/png/png_encode.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Where the chunk after the header chunk starts: the signature (8) and the header (25).
constexpr std::ptrdiff_t AfterHeader = 33;

// A chunk with a length of its own, which may not be its data's, and the CRC of what it holds.
Bytes Chunk(const std::string& type, const Bytes& data, std::uint32_t length)
{
    Bytes chunk = test_support::PngChunk(type, data);
    // Overwrites the length field, most significant byte first: 0x7fffffff becomes 7f ff ff ff. A
    // PNG chunk's CRC covers its type and data but not its length, so it still matches and only
    // the length is wrong.
    for (int i = 0; i < 4; ++i) chunk[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    return chunk;
}

using test_support::PngForm;

// A PNG of one grey pixel, shaped further by shape.
Bytes Png(const std::function<void(PngForm&)>& shape)
{
    PngForm form;
    // A row begins with its filter type, so this is filter 0 and one sample. A case that sets
    // Width to 2 needs three bytes: {0, 7} is one short and {0, 7, 8, 9} one over.
    form.Rows = {0, 0};
    shape(form);
    return test_support::BuildPng(form);
}

Bytes GoodPng() { return toolbox::EncodePicturePng(picture_test::NumberedSheet(4, 2), std::nullopt); }

// Takes the PNG by value, so the caller's bytes stay as they were. The offset counts from the
// start of the PNG and must not lie past its end.
Bytes Inserted(Bytes png, std::ptrdiff_t at, const Bytes& part)
{
    png.insert(png.begin() + at, part.begin(), part.end());
    return png;
}

struct ChunkCase {
    const char* Name;
    // A function rather than bytes, so the PNG is built when its test runs and not while the table
    // is initialised.
    std::function<Bytes()> Png;
    // Only a part of the error text is needed, as the test searches for it.
    const char* Message;  // nullptr: the PNG decodes
};

class PngChunks : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(PngChunks, AreWalkedBeforeTheDecoderSeesThem)
{
    const Bytes png = GetParam().Png();
    const std::string message = picture_test::MessageOf([&] { platform::DecodePicturePng(png, std::nullopt); });
    // The null check has to come first, because searching a string for a null pointer is
    // undefined.
    if (GetParam().Message == nullptr)
        EXPECT_EQ(message, "(no error)");
    else
        EXPECT_NE(message.find(GetParam().Message), std::string::npos) << message;
}

const ChunkCase ChunkCases[] = {
    {"Good", GoodPng, nullptr},
    {"EmptyFirstImageData", [] { return Inserted(GoodPng(), AfterHeader, Chunk("IDAT", {}, 0)); },
     "PNG を展開できません (空の IDAT チャンクがあります)"},
    {"EmptyImageDataAfterTheData", [] {
         const Bytes png = GoodPng();
         return Inserted(png, static_cast<std::ptrdiff_t>(png.size()) - 12, Chunk("IDAT", {}, 0));
     },
     "空の IDAT"},
    {"AnEmptyChunkOfAnotherKind", [] { return Inserted(GoodPng(), AfterHeader, test_support::PngChunk("tEXt", {})); },
     nullptr},
    {"ChunkLongerThanThePng", [] { return Inserted(GoodPng(), AfterHeader, Chunk("tEXt", {'a'}, 0x7fffffff)); },
     "PNG を展開できません (チャンクが途中で切れています)"},
    {"ChunkLengthAtTheTop", [] { return Inserted(GoodPng(), AfterHeader, Chunk("tEXt", {'a'}, 0xffffffff)); },
     "チャンクが途中で切れています"},
    {"CutInsideAChunkFrame", [] {
         Bytes png = GoodPng();
         png.resize(AfterHeader + 7);
         return png;
     },
     "チャンクが途中で切れています"},
    {"BytesAfterTheEnd", [] {
         Bytes png = GoodPng();
         png.insert(png.end(), {'j', 'u', 'n', 'k'});
         return png;
     },
     nullptr},
    {"AChunkThatDoesNotMatchItsCrc", [] {
         Bytes png = GoodPng();
         png[AfterHeader + 10] ^= 0x04;  // inside the image data
         return png;
     },
     "PNG が壊れています (IDAT チャンクの CRC が合いません)"},
    {"AChunkTypeOfControlBytesShownEscaped", [] {
         Bytes chunk = test_support::PngChunk("\x1b[2J", {'a'});
         chunk.back() ^= 0x01;
         return Inserted(GoodPng(), AfterHeader, chunk);
     },
     "PNG が壊れています (\\x1b[2J チャンクの CRC が合いません)"},
    {"NoHeaderFirst", [] { return Inserted(GoodPng(), 8, test_support::PngChunk("tEXt", {'a'})); },
     "IHDR チャンクが最初にありません"},
    {"NoImageData", [] {
         Bytes png = GoodPng();
         const Bytes end(png.end() - 12, png.end());
         png.resize(AfterHeader);
         png.insert(png.end(), end.begin(), end.end());
         return png;
     },
     "IDAT チャンクがありません"},
    {"NoEnd", [] {
         Bytes png = GoodPng();
         // The last 12 bytes, the IEND chunk, cut off (a resize to the size less 12 makes GCC 12 at
         // -O1 warn of a negative fill it can never reach).
         png.erase(png.end() - 12, png.end());
         return png;
     },
     "IEND チャンクがありません"},
    {"ImageDataOneByteShort", [] { return Png([](PngForm& f) { f.Width = 2; f.Rows = {0, 7}; }); },
     "画像データの長さが正しくありません"},
    {"ImageDataOneByteLong", [] { return Png([](PngForm& f) { f.Width = 2; f.Rows = {0, 7, 8, 9}; }); },
     "画像データの長さが正しくありません"},
    {"ImageDataNotItsAdler", [] {
         Bytes stream = test_support::StoredZlib({0, 7, 8});
         stream.back() ^= 0x10;
         return Png([&](PngForm& f) { f.Width = 2; f.Stream = stream; });
     },
     "PNG が壊れています (画像データのチェックサムが合いません)"},
    {"ImageDataThatDoesNotInflate", [] {
         return Png([](PngForm& f) {
             f.Width = 2;
             f.Stream = Bytes{0x78, 0x01, 0x07, 1, 2, 3, 4, 5};
         });
     },
     "画像データを展開できません"},
    {"ColourTypeWithoutThatDepth", [] { return Png([](PngForm& f) {
         f.Depth = 4;
         f.ColourType = 2;
     }); },
     "色の形式が正しくありません"},
    {"UnknownInterlace", [] { return Png([](PngForm& f) { f.Interlace = 2; }); },
     "インターレース"},
};

INSTANTIATE_TEST_SUITE_P(PictureFile, PngChunks, ::testing::ValuesIn(ChunkCases), CaseName());

// No single flipped bit anywhere in a PNG gets through.
TEST(PictureFile, EveryFlippedBitOfAPngIsRefused)
{
    const Bytes good = GoodPng();
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            // A fresh copy for each flip, so the PNG differs from the good one in exactly one bit.
            Bytes png = good;
            png[at] ^= static_cast<std::uint8_t>(1 << bit);
            EXPECT_THROW(platform::DecodePicturePng(png, std::nullopt), platform::Error) << "byte " << at << " bit " << bit;
        }
    }
}

// The input with which the fuzzer first found the decoder copying an empty image-data chunk into
// memory it had not allocated.
TEST(PictureFile, TheFuzzersFindIsRefused)
{
    const std::string text = picture_test::ReadFile(TAVRIN_SOURCE_DIR "/fuzz/seeds/picture-file/found-empty-first-idat.dxg");
    // Stops here if the seed could not be read, instead of failing later with a misleading
    // message.
    ASSERT_FALSE(text.empty());
    const Bytes bytes(text.begin(), text.end());
    // The seed is a whole picture file and not a bare PNG, which is why the message opens with the
    // picture's index.
    const std::string message = picture_test::MessageOf([&] { platform::ParsePictureFile(bytes); });
    // Its header's CRC is not the header's, which is now caught first; the empty image data with
    // sound checksums is a case of PngChunks.
    EXPECT_EQ(message, "画像 0: PNG が壊れています (IHDR チャンクの CRC が合いません)");
}

}  // namespace
