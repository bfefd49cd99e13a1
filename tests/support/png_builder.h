#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "toolbox/checksum/checksum.h"

namespace test_support {

using Bytes = std::vector<std::uint8_t>;

inline void PutBigEndian(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk as it stands in a PNG: length, type, data and the CRC of type and data.
inline Bytes PngChunk(const std::string& type, const Bytes& data)
{
    Bytes chunk;
    PutBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    PutBigEndian(chunk, toolbox::Crc32(std::span(chunk).subspan(4)));
    return chunk;
}

// A zlib stream that stores data uncompressed, in blocks of at most 65535 bytes, with its Adler-32.
inline Bytes StoredZlib(const Bytes& data)
{
    Bytes out{0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t size = std::min<std::size_t>(data.size() - at, 65535);
        const bool last = at + size == data.size();
        out.push_back(last ? 1 : 0);
        for (const std::uint16_t v : {static_cast<std::uint16_t>(size), static_cast<std::uint16_t>(~size)}) {
            out.push_back(static_cast<std::uint8_t>(v));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        }
        out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < data.size());
    PutBigEndian(out, toolbox::Adler32(data));
    return out;
}

// A zlib stream of count zero bytes, small however many: one fixed-code block of a literal zero
// and copies of 258 bytes from one back, then the rest as literals.
inline Bytes ZerosZlib(std::size_t count)
{
    Bytes out{0x78, 0x01};
    std::uint32_t bits = 0;
    int used = 0;
    const auto put = [&](std::uint32_t value, int length) {  // the low length bits, first bit first
        for (int i = 0; i < length; ++i) {
            bits |= ((value >> i) & 1u) << used;
            if (++used == 8) {
                out.push_back(static_cast<std::uint8_t>(bits));
                bits = 0;
                used = 0;
            }
        }
    };
    const auto code = [&](std::uint32_t value, int length) {  // a Huffman code, its top bit first
        for (int i = length - 1; i >= 0; --i) put(value >> i, 1);
    };
    put(1, 1);  // the last block
    put(1, 2);  // of fixed codes
    if (count > 0) {
        code(0x30, 8);  // the literal 0
        std::size_t left = count - 1;
        for (; left >= 258; left -= 258) {
            code(0xc5, 8);  // length 258
            code(0, 5);     // distance 1
        }
        for (; left > 0; --left) code(0x30, 8);
    }
    code(0, 7);  // the end of the block
    if (used > 0) out.push_back(static_cast<std::uint8_t>(bits));
    PutBigEndian(out, static_cast<std::uint32_t>(count % 65521) << 16 | 1u);  // Adler-32 of zeros
    return out;
}

// A PNG of any form stb_image_write cannot make: palettes, tRNS, 1-bit and 16-bit samples,
// interlacing. Rows is the image data before compression, each row with its filter byte.
struct PngForm {
    std::uint32_t Width = 1;
    std::uint32_t Height = 1;
    std::uint8_t Depth = 8;
    std::uint8_t ColourType = 0;
    std::uint8_t Interlace = 0;
    std::vector<Bytes> Extra;  // chunks between the header and the image data (PLTE, tRNS)
    Bytes Rows;
    std::optional<Bytes> Stream;  // the compressed image data as it is, instead of Rows stored
};

inline Bytes BuildPng(const PngForm& form)
{
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    PutBigEndian(header, form.Width);
    PutBigEndian(header, form.Height);
    header.insert(header.end(), {form.Depth, form.ColourType, 0, 0, form.Interlace});
    const auto append = [&png](const Bytes& part) { png.insert(png.end(), part.begin(), part.end()); };
    append(PngChunk("IHDR", header));
    for (const Bytes& chunk : form.Extra) append(chunk);
    append(PngChunk("IDAT", form.Stream.value_or(StoredZlib(form.Rows))));
    append(PngChunk("IEND", {}));
    return png;
}

}  // namespace test_support
