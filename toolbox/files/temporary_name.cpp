// The names of what is written beside a target; their parts are in docs/output-files.md.
#include "toolbox/files/temporary_name.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <random>
#include <system_error>

#include "platform/native_file.h"

namespace toolbox {
namespace {

// Enough of the target's name to tell whose temporary file it is, short enough that the
// temporary's name stays within the systems' 255-byte limit.
constexpr std::size_t NameKept = 120;

std::size_t NameStart(const std::string& path)
{
#ifdef _WIN32
    const std::size_t separator = path.find_last_of("/\\");
#else
    const std::size_t separator = path.find_last_of('/');
#endif
    return separator == std::string::npos ? 0 : separator + 1;
}

// A name nobody can guess or has used in this run: a random start and a counter, mixed.
std::string UniqueTag()
{
    static const std::uint64_t start = [] {
        std::random_device device;
        return std::uint64_t{device()} << 32 ^ device();
    }();
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t z = start + 0x9e3779b97f4a7c15 * ++counter;
    z = (z ^ z >> 30) * 0xbf58476d1ce4e5b9;
    z = (z ^ z >> 27) * 0x94d049bb133111eb;
    z ^= z >> 31;
    constexpr char digits[] = "0123456789abcdef";
    std::string tag;
    for (std::size_t i = 0; i < TemporaryTagLength; ++i, z >>= 4) tag += digits[z & 0xf];
    return tag;
}

}  // namespace

// The name is cut at a character boundary.
std::string TemporaryPrefix(const std::string& path)
{
    const std::size_t start = NameStart(path);
    std::size_t length = std::min(path.size() - start, NameKept);
    while (length > 0 && start + length < path.size() && (static_cast<unsigned char>(path[start + length]) & 0xc0) == 0x80)
        --length;
    return path.substr(0, start) + "." + path.substr(start, length) + ".";
}

std::string TemporaryStart(const std::string& path) { return TemporaryPrefix(path) + TemporaryProgram() + "-"; }

std::string TemporaryName(const std::string& path, const char* ending)
{
    return TemporaryStart(path) + std::to_string(platform::native::ProcessId()) + "." + UniqueTag() + ending;
}

void ForEachNameStartingWith(const std::string& start, const NamedEntry& visit)
{
    const std::filesystem::path first = platform::native::PathFromUtf8(start);
    const std::string prefix = platform::native::Utf8Path(first.filename());
    std::filesystem::path folder = first.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code fault;
    for (std::filesystem::directory_iterator it(folder, fault), end; !fault && it != end; it.increment(fault)) {
        const std::string name = platform::native::Utf8Path(it->path().filename());
        if (name.starts_with(prefix)) visit(*it, name, std::string_view(name).substr(prefix.size()));
    }
}

}  // namespace toolbox
