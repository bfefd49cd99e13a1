#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace piclist {

inline std::span<const std::uint8_t> AsBytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The whole file; raises platform::Error naming the file when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);
// Replaces the file through a temporary beside it, so a failed write leaves no half file.
void WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace piclist
