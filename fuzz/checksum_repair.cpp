/*
 * Recomputes the CRC-32 values of a picture-list file in a copy of the input, from the inside out.
 * A walk over the pictures follows the lengths stored in the bytes. For each picture the PNG's
 * chunk checksums are written first, then the picture's own, and the file's last, because each
 * outer range covers the checksums inside it. A length that does not fit ends the walk early, but
 * the file's checksum is still written.
 */
#include "fuzz/checksum_repair.h"

#include <algorithm>

#include "toolbox/checksum/checksum.h"

namespace fuzz_support {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t LittleEndian(const Bytes& b, std::size_t at)
{
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
           std::uint32_t{b[at + 3]} << 24;
}

std::uint32_t BigEndian(const Bytes& b, std::size_t at)
{
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

void PutLittleEndian(Bytes& b, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void PutBigEndian(Bytes& b, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// The chunks of the PNG in bytes [start, end), after its signature.
void RepairPng(Bytes& b, std::size_t start, std::size_t end)
{
    std::size_t at = start + 8;
    while (at + 12 <= end) {
        const std::uint32_t length = BigEndian(b, at);
        // The loop condition has shown that the 12 bytes around the data are there, so this
        // subtraction cannot wrap, however large the stored length is.
        if (length > end - at - 12) return;
        // A PNG chunk's CRC covers its type and data, not its length field.
        PutBigEndian(b, at + 8 + length, toolbox::Crc32(std::span(b).subspan(at + 4, 4 + length)));
        at += 12 + length;
    }
}

}  // namespace

std::vector<std::uint8_t> WithChecksumsRepaired(std::span<const std::uint8_t> file)
{
    Bytes b(file.begin(), file.end());
    // 16 bytes are the 12-byte header and the file's checksum, so end is at least 12.
    if (b.size() < 16 || LittleEndian(b, 4) != 2) return b;
    const std::size_t end = b.size() - 4;  // where the file's checksum starts
    const std::uint32_t count = std::min<std::uint32_t>(LittleEndian(b, 8), 4096);
    std::size_t at = 12;
    // Each picture: name length and name, width, height, flag and colour, PNG length and PNG, CRC.
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t start = at;
        if (end - at < 4 || LittleEndian(b, at) > end - at - 4) break;
        at += 4 + LittleEndian(b, at);
        if (end - at < 16) break;
        at += 12;
        const std::uint32_t pngLength = LittleEndian(b, at);
        if (pngLength > end - at - 4 || end - at - 4 - pngLength < 4) break;
        RepairPng(b, at + 4, at + 4 + pngLength);
        at += 4 + pngLength;
        // The range runs from the name length through the PNG, whose chunk checksums are already
        // final.
        PutLittleEndian(b, at, toolbox::Crc32(std::span(b).subspan(start, at - start)));
        at += 4;
    }
    PutLittleEndian(b, end, toolbox::Crc32(std::span(b).first(end)));
    return b;
}

}  // namespace fuzz_support
