// Reading a file whole into one buffer of its size, within the bound every program keeps to;
// the bounds are in docs/budgets.md.
#include "platform/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include "platform/file_error.h"
#include "platform/native_file.h"

namespace platform {
namespace {

// Closes the descriptor when reading ends, however it ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) native::Close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

bool IsFolderSeparator(char c)
{
#ifdef _WIN32
    if (c == '\\') return true;
#endif
    return c == '/';
}

// Why path cannot be opened: the folder on the way that is a file, if there is one (Windows says
// only that the path is not there).
FileError OpenFailure(const std::string& path, int error)
{
    if (error == ENOTDIR || error == ENOENT) {
        for (std::size_t i = 1; i < path.size(); ++i) {
            if (!IsFolderSeparator(path[i])) continue;
            const std::string folder = path.substr(0, i);
            const auto info = native::DescribePath(folder);
            if (info && info->Kind != native::FileKind::Directory)
                return FileError(path, FileProblem::ParentNotFolder, 0, folder);
        }
    }
    if (error == ENOENT) return FileError(path, FileProblem::NotFound);
    const auto info = native::DescribePath(path);
    if (info && info->Kind == native::FileKind::Directory) return FileError(path, FileProblem::Directory);
    return FileError(path, FileProblem::Open, error);
}

// Reads to the end in steps; expected (the size the file had when opened) is room made at once,
// so that a large file is never copied into a vector twice its size on the way.
std::vector<std::uint8_t> ReadToEnd(int fd, const std::string& name, std::uint64_t limit, std::uint64_t expected = 0)
{
    constexpr std::size_t Step = 64 * 1024;
    std::vector<std::uint8_t> bytes;
    try {
        bytes.reserve(static_cast<std::size_t>(std::min(expected, limit)) + Step);
        std::size_t used = 0;
        for (;;) {
            if (used > limit) throw FileError(name, FileProblem::TooLarge, 0, std::to_string(limit));
            bytes.resize(used + Step);
            const long got = native::ReadSome(fd, bytes.data() + used, Step);
            if (got < 0) throw FileError(name, FileProblem::Read, errno);
            if (got == 0) break;
            used += static_cast<std::size_t>(got);
        }
        bytes.resize(used);
    } catch (const std::bad_alloc&) {
        throw FileError(name, FileProblem::OutOfMemory);
    }
    return bytes;
}

}  // namespace

std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::uint64_t limit)
{
    const Descriptor file(native::OpenForReading(path));
    if (file.Get() < 0) throw OpenFailure(path, errno);
    const auto info = native::Describe(file.Get());
    if (!info) throw FileError(path, FileProblem::Read, errno);
    if (info->Kind == native::FileKind::Directory) throw FileError(path, FileProblem::Directory);
    if (info->Kind != native::FileKind::Regular) throw FileError(path, FileProblem::NotRegular);
    if (info->Size > limit) throw FileError(path, FileProblem::TooLarge, 0, std::to_string(limit));
    return ReadToEnd(file.Get(), path, limit, info->Size);
}

std::vector<std::uint8_t> ReadStandardInput(const std::string& name, std::uint64_t limit)
{
    return ReadToEnd(0, name, limit);
}

}  // namespace platform
