/*
 * Builds PNGs in memory, bends their chunk structure and checks whether platform::DecodePicturePng
 * accepts them or which message it gives. Each row of the case table holds a function that starts
 * from one encoded sheet and inserts, cuts or appends bytes; the parameterised test runs it and
 * compares the outcome. A last test feeds a stored seed file through platform::ParsePictureFile,
 * so the same refusal is also checked from the picture file level.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/picture_file.h"
#include "platform/picture_fixtures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Where the chunk after the header chunk starts: the signature (8) and the header (25).
constexpr std::ptrdiff_t AfterHeader = 33;

// A chunk as it stands in a PNG; the checksum is not looked at by the reader.
Bytes Chunk(const std::string& type, const Bytes& data, std::uint32_t length)
{
    Bytes chunk;
    // Big-endian, as PNG stores it: 0x7fffffff goes out as 7f ff ff ff. The length is written as
    // given and never compared with data, which lets a case claim more than it carries.
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<std::uint8_t>(length >> shift));
    for (const char c : type) chunk.push_back(static_cast<std::uint8_t>(c));
    for (const std::uint8_t b : data) chunk.push_back(b);
    chunk.resize(chunk.size() + 4);
    return chunk;
}

Bytes GoodPng() { return platform::EncodePicturePng(picture_test::NumberedSheet(4, 2), std::nullopt); }

Bytes Inserted(Bytes png, std::ptrdiff_t at, const Bytes& part)
{
    png.insert(png.begin() + at, part.begin(), part.end());
    return png;
}

struct ChunkCase {
    const char* Label;
    // Called inside the test body, so no PNG is encoded while the table is being initialised.
    std::function<Bytes()> Png;
    const char* Message;  // nullptr: the PNG decodes
};

class PngChunks : public ::testing::TestWithParam<ChunkCase> {};

TEST_P(PngChunks, AreWalkedBeforeTheDecoderSeesThem)
{
    const Bytes png = GetParam().Png();
    const std::string message = picture_test::MessageOf([&] { platform::DecodePicturePng(png, std::nullopt); });
    // Null has to be sorted out first, since find must not be given a null pointer. Otherwise
    // Message may be just a part of the full text.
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
         // The closing IEND chunk takes 12 bytes (length 4, type 4, checksum 4), so this lands
         // right before it.
         return Inserted(png, static_cast<std::ptrdiff_t>(png.size()) - 12, Chunk("IDAT", {}, 0));
     },
     "空の IDAT"},
    {"AnEmptyChunkOfAnotherKind", [] { return Inserted(GoodPng(), AfterHeader, Chunk("tEXt", {}, 0)); }, nullptr},
    {"ChunkLongerThanThePng", [] { return Inserted(GoodPng(), AfterHeader, Chunk("tEXt", {'a'}, 0x7fffffff)); },
     "PNG を展開できません (チャンクが途中で切れています)"},
    {"ChunkLengthAtTheTop", [] { return Inserted(GoodPng(), AfterHeader, Chunk("tEXt", {'a'}, 0xffffffff)); },
     "チャンクが途中で切れています"},
    {"CutInsideAChunkFrame", [] {
         Bytes png = GoodPng();
         // Leaves 7 of the 8 bytes that hold a chunk's length and type.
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
};

// Labels become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(PictureFile, PngChunks, ::testing::ValuesIn(ChunkCases),
                         [](const auto& info) { return std::string(info.param.Label); });

// The input with which the fuzzer first found the decoder copying an empty image-data chunk into
// memory it had not allocated.
TEST(PictureFile, TheFuzzersFindIsRefused)
{
    const std::string text = picture_test::ReadFile(TAVRIN_SOURCE_DIR "/fuzz/seeds/picture-file/found-empty-first-idat.dxg");
    ASSERT_FALSE(text.empty());
    const Bytes bytes(text.begin(), text.end());
    const std::string message = picture_test::MessageOf([&] { platform::ParsePictureFile(bytes); });
    EXPECT_NE(message.find("空の IDAT"), std::string::npos) << message;
}

}  // namespace
