/*
 * Reads a file whole, or replaces one whole by way of a temporary file, turning failures into
 * platform::Error with the path in the message.
 */
#include "tools/piclist/files.h"

#include <fstream>
#include <iterator>

#include "platform/error.h"

namespace piclist {

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::ifstream file(path, std::ios::binary);
    // On some systems a directory opens as a stream without complaint, so it is tested for
    // separately.
    if (!file || std::filesystem::is_directory(path, ignored)) throw platform::Error(path.string() + ": ファイルを開けません");
    std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) throw platform::Error(path.string() + ": ファイルを読めません");
    return text;
}

void WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    std::error_code fault;
    // The stream's state after close covers opening, writing and flushing, so the target is
    // replaced only once all bytes are written out.
    if (file) std::filesystem::rename(temporary, path, fault);
    if (!file || fault) {
        std::filesystem::remove(temporary, fault);
        throw platform::Error(path.string() + ": ファイルに書き込めません");
    }
}

}  // namespace piclist
