#pragma once

#include <cstdint>
#include <span>

namespace toolbox {

// CRC-32 as PNG chunks and the picture-list file use it (ISO-HDLC: reflected, polynomial
// 0xedb88320). Pass the result of one call as the start of the next to checksum in pieces.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes, std::uint32_t start = 0);
// Adler-32, the checksum that ends a zlib stream.
std::uint32_t Adler32(std::span<const std::uint8_t> bytes, std::uint32_t start = 1);

}  // namespace toolbox
