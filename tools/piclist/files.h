#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/native_file.h"
#include "toolbox/files/output_file.h"
#include "platform/whole_file.h"

namespace piclist {

inline std::span<const std::uint8_t> AsBytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The tool's files through the platform's, which name the file in every error.
inline std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path)
{
    return platform::ReadWholeFile(platform::native::Utf8Path(path));
}
inline void WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    toolbox::WriteWholeFile(platform::native::Utf8Path(path), bytes);
}

}  // namespace piclist
