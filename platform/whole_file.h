#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The most a file read whole may hold unless the reader says otherwise. The picture files and
// scripts are a few kilobytes; the cap only keeps a wrong file from filling the memory.
constexpr std::uint64_t MaxWholeFileSize = std::uint64_t{64} << 20;

// The bytes of a regular file of at most limit bytes. Anything else (missing, a folder, a device
// or FIFO, too large, a read error, no memory for it) raises FileError at once, without waiting
// on the file or reading more than limit + 1 bytes.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::uint64_t limit = MaxWholeFileSize);
// Standard input to its end, at most limit bytes; name stands for it in messages.
std::vector<std::uint8_t> ReadStandardInput(const std::string& name, std::uint64_t limit = MaxWholeFileSize);

}  // namespace platform
