/*
 * Checks the structure of a PNG held in memory and inflates its image data, leaving the rows still
 * filtered and packed. CheckPngChunks has to pass first: it tests the signature and works out the
 * header, whose ImageDataSize later sizes the inflate buffer. FindPngChunk and InflatePngImageData
 * skip the signature untested and walk the chunks again. Malformed data raises Error, while a
 * checksum that does not match raises DamagedData, which callers report differently.
 */
#include "platform/pictures/png_check.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "toolbox/text/escaped_text.h"
#include "toolbox/checksum/checksum.h"

namespace platform {
namespace {

using Type = std::array<std::uint8_t, 4>;
constexpr std::array<std::uint8_t, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr Type HeaderType{'I', 'H', 'D', 'R'};
constexpr Type ImageDataType{'I', 'D', 'A', 'T'};
constexpr Type EndType{'I', 'E', 'N', 'D'};
constexpr std::size_t HeaderLength = 13;

[[noreturn]] void Refuse(const std::string& why) { throw Error("PNG を展開できません (" + why + ")"); }

// Data is a view into the caller's PNG bytes, so a chunk must not outlive them.
struct Chunk {
    Type Kind;
    std::span<const std::uint8_t> Data;
};

// The chunks after the signature, each checked against its CRC, up to and with the end marker.
std::vector<Chunk> Chunks(std::span<const std::uint8_t> rest)
{
    constexpr std::size_t Frame = 12;  // length, type and CRC around the data
    std::vector<Chunk> chunks;
    for (;;) {
        if (rest.empty()) Refuse("IEND チャンクがありません");
        // The size test comes first, so that four bytes are there to read and the subtraction
        // cannot wrap. With 20 bytes left, a length of up to 8 is accepted.
        if (rest.size() < Frame || BigEndianU32(rest) > rest.size() - Frame) Refuse("チャンクが途中で切れています");
        const std::uint32_t length = BigEndianU32(rest);
        Chunk chunk;
        std::copy_n(rest.begin() + 4, 4, chunk.Kind.begin());
        chunk.Data = rest.subspan(8, length);
        if (length == 0 && chunk.Kind == ImageDataType) Refuse("空の IDAT チャンクがあります");
        // The CRC covers the type and the data but not the length. For a 13-byte header chunk it
        // runs over bytes 4 to 20, is stored in bytes 21 to 24, and the next chunk starts at 25.
        if (toolbox::Crc32(rest.subspan(4, 4 + length)) != BigEndianU32(rest.subspan(8 + length)))
            throw DamagedData("PNG が壊れています (" + toolbox::EscapedText(std::string(chunk.Kind.begin(), chunk.Kind.end())) +
                        " チャンクの CRC が合いません)");
        chunks.push_back(chunk);
        // Bytes after the end marker are ignored. This is the sole return, so the list is never
        // empty and callers may use front().
        if (chunk.Kind == EndType) return chunks;
        rest = rest.subspan(Frame + length);
    }
}

// Samples per pixel of a colour type, or 0 when the bit depth does not go with it.
int Channels(int colourType, int depth)
{
    const bool eightOrSixteen = depth == 8 || depth == 16;
    switch (colourType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || eightOrSixteen ? 1 : 0;
    case 2: return eightOrSixteen ? 3 : 0;
    // Palette indices take at most 8 bits, so a depth of 16 is refused here although greyscale
    // allows it.
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8 ? 1 : 0;
    case 4: return eightOrSixteen ? 2 : 0;
    case 6: return eightOrSixteen ? 4 : 0;
    default: return 0;
    }
}

// The inflated size of a width x height image: each row its filter byte and its packed samples.
std::uint64_t RowsSize(std::int64_t width, std::int64_t height, std::uint64_t bitsPerPixel)
{
    // An interlace pass without columns or rows stores nothing, not even filter bytes; a small
    // image can have such passes.
    if (width <= 0 || height <= 0) return 0;
    // Each row is rounded up to whole bytes: 5 pixels of 1 bit take 1 + 12 / 8 = 2 bytes, 5 pixels
    // of 24 bits take 1 + 127 / 8 = 16.
    return static_cast<std::uint64_t>(height) * (1 + (static_cast<std::uint64_t>(width) * bitsPerPixel + 7) / 8);
}

PngHeader ReadHeader(std::span<const std::uint8_t> data)
{
    if (data.size() != HeaderLength) Refuse("IHDR チャンクの長さが正しくありません");
    PngHeader header;
    // The sides are not limited here; the sheet readers call CheckSheetSize on them before
    // inflating.
    header.Width = BigEndianU32(data);
    header.Height = BigEndianU32(data.subspan(4));
    const int depth = data[8];
    const int channels = Channels(data[9], depth);
    if (channels == 0) Refuse("色の形式が正しくありません");
    if (data[10] != 0 || data[11] != 0 || data[12] > 1) Refuse("圧縮・フィルター・インターレースの方式が正しくありません");
    header.Depth = depth;
    header.ColourType = data[9];
    header.Channels = channels;
    header.Interlaced = data[12] == 1;
    const std::uint64_t bits = static_cast<std::uint64_t>(channels) * static_cast<std::uint64_t>(depth);
    if (!header.Interlaced) {
        header.ImageDataSize = RowsSize(header.Width, header.Height, bits);
    } else {
        // Each pass is stored as a small image of its own, with its own filter bytes and row
        // padding, so the sizes are summed pass by pass.
        for (const PngPass& pass : InterlacePasses)
            header.ImageDataSize += RowsSize(pass.Columns(header.Width), pass.Rows(header.Height), bits);
    }
    return header;
}

}  // namespace

// Reads the first four bytes, which the caller must have made sure of. Each is widened to unsigned
// 32 bits before its shift, so a top byte of 0x80 or more does not reach a sign bit.
std::uint32_t BigEndianU32(std::span<const std::uint8_t> b)
{
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | std::uint32_t{b[3]};
}

PngHeader CheckPngChunks(std::span<const std::uint8_t> png)
{
    if (png.size() < Signature.size() || !std::equal(Signature.begin(), Signature.end(), png.begin()))
        throw Error("PNG ではありません");
    const std::vector<Chunk> chunks = Chunks(png.subspan(Signature.size()));
    if (chunks.front().Kind != HeaderType) Refuse("IHDR チャンクが最初にありません");
    if (std::none_of(chunks.begin(), chunks.end(), [](const Chunk& c) { return c.Kind == ImageDataType; }))
        Refuse("IDAT チャンクがありません");
    return ReadHeader(chunks.front().Data);
}

// Returns the first match as a view into png. An empty result can mean either no such chunk or one
// without data.
std::span<const std::uint8_t> FindPngChunk(std::span<const std::uint8_t> png, std::string_view type)
{
    for (const Chunk& chunk : Chunks(png.subspan(Signature.size())))
        if (std::equal(chunk.Kind.begin(), chunk.Kind.end(), type.begin(), type.end())) return chunk.Data;
    return {};
}

std::vector<std::uint8_t> InflatePngImageData(std::span<const std::uint8_t> png, const PngHeader& header)
{
    // The stream is gathered into a buffer of its size, never grown by doubling.
    const std::vector<Chunk> chunks = Chunks(png.subspan(Signature.size()));
    std::size_t streamSize = 0;
    for (const Chunk& chunk : chunks)
        if (chunk.Kind == ImageDataType) streamSize += chunk.Data.size();
    std::vector<std::uint8_t> stream;
    stream.reserve(streamSize);
    for (const Chunk& chunk : chunks)
        if (chunk.Kind == ImageDataType) stream.insert(stream.end(), chunk.Data.begin(), chunk.Data.end());
    constexpr std::size_t ChecksumSize = 4;
    // The inflater takes its sizes as int; >= leaves room for the extra byte added below. Six
    // bytes are the least a stream can have: a two-byte zlib header and the four-byte Adler-32.
    if (stream.size() > INT_MAX || header.ImageDataSize >= INT_MAX || stream.size() < 2 + ChecksumSize)
        Refuse("画像データの長さが正しくありません");
    // One byte more than the image needs, so that a stream that inflates to more is caught.
    std::vector<std::uint8_t> rows(header.ImageDataSize + 1);
    const int inflated = stbi_zlib_decode_buffer(reinterpret_cast<char*>(rows.data()), static_cast<int>(rows.size()),
                                                 reinterpret_cast<const char*>(stream.data()), static_cast<int>(stream.size()));
    if (inflated < 0) Refuse("画像データを展開できません");
    // Catches streams that are too short as well as those that spill into the extra byte.
    if (static_cast<std::uint64_t>(inflated) != header.ImageDataSize) Refuse("画像データの長さが正しくありません");
    // The extra byte must go before the checksum is taken, which covers the inflated data alone.
    rows.resize(header.ImageDataSize);
    if (toolbox::Adler32(rows) != BigEndianU32(std::span(stream).last(ChecksumSize)))
        throw DamagedData("PNG が壊れています (画像データのチェックサムが合いません)");
    return rows;
}

}  // namespace platform
