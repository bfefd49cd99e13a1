/*
 * Computes two checksums over a span of bytes. Either can carry on from its own earlier result,
 * passed as start; the CRC looks up a table built at compile time.
 */
#include "toolbox/checksum/checksum.h"

#include <algorithm>
#include <array>

namespace toolbox {
namespace {

constexpr std::array<std::uint32_t, 256> CrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

}  // namespace

std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t start)
{
    // The running value is the complement of a finished one, so inverting start undoes the
    // inversion that ended the previous call.
    std::uint32_t c = ~start;
    for (const std::uint8_t b : bytes) c = CrcTable[(c ^ b) & 0xff] ^ (c >> 8);
    return ~c;
}

std::uint32_t Adler32(std::span<const std::uint8_t> bytes, std::uint32_t start)
{
    constexpr std::uint32_t Base = 65521;
    // The largest run of bytes whose sums cannot overflow 32 bits before they are reduced.
    constexpr std::size_t Run = 5552;
    std::uint32_t a = start & 0xffff;
    std::uint32_t b = start >> 16;
    while (!bytes.empty()) {
        const std::size_t count = std::min(bytes.size(), Run);
        for (const std::uint8_t byte : bytes.first(count)) {
            a += byte;
            // From start 1 the single byte 5 gives a = 6 and b = 6, returned as 0x00060006.
            b += a;
        }
        a %= Base;
        b %= Base;
        bytes = bytes.subspan(count);
    }
    return b << 16 | a;
}

}  // namespace toolbox
