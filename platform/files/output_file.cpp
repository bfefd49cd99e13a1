#include "platform/output_file.h"

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <random>

#include "platform/native_file.h"

namespace platform {
namespace {

constexpr std::size_t BufferSize = 64 * 1024;
// Enough of the target's name to tell whose temporary file it is, short enough that the
// temporary's name stays within the systems' 255-byte limit.
constexpr std::size_t NameKept = 120;
constexpr int Attempts = 100;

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
    for (int i = 0; i < 12; ++i, z >>= 4) tag += digits[z & 0xf];
    return tag;
}

// ".<name>.<tag>.tmp" beside the target; the name is cut at a character boundary.
std::string TemporaryName(const std::string& path)
{
    const std::size_t start = NameStart(path);
    std::size_t length = std::min(path.size() - start, NameKept);
    while (length > 0 && start + length < path.size() && (static_cast<unsigned char>(path[start + length]) & 0xc0) == 0x80)
        --length;
    return path.substr(0, start) + "." + path.substr(start, length) + "." + UniqueTag() + ".tmp";
}

// Writes all size bytes; 0 when they are written, else the errno value of the failure (a write
// that takes nothing counts as a full disk).
int WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < size) {
        const long wrote = native::WriteSome(fd, bytes + done, size - done);
        if (wrote <= 0) return wrote < 0 ? errno : ENOSPC;
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path))
{
    const auto target = native::DescribePath(path_);
    if (target && target->Kind == native::FileKind::Other) {
        fd_ = native::OpenExistingForWriting(path_);
        if (fd_ < 0) throw FileError(path_, FileProblem::Open, errno);
        // Written in place only when it is still no regular file once open.
        const auto opened = native::Describe(fd_);
        if (opened && opened->Kind == native::FileKind::Other) {
            published_ = true;
            return;
        }
        native::Close(fd_);
        fd_ = -1;
    }
    for (int attempt = 0; attempt < Attempts && fd_ < 0; ++attempt) {
        temporary_ = TemporaryName(path_);
        fd_ = native::CreateNew(temporary_);
        if (fd_ < 0 && errno != EEXIST) throw FileError(path_, FileProblem::Create, errno);
    }
    if (fd_ < 0) throw FileError(path_, FileProblem::Create, EEXIST);
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Write(std::span<const std::uint8_t> bytes)
{
    if (fd_ < 0) Fail(FileProblem::Write, EBADF);
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    if (pending_.size() >= BufferSize) Drain();
}

void OutputFile::Write(std::string_view text)
{
    Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void OutputFile::Flush()
{
    if (fd_ < 0) Fail(FileProblem::Write, EBADF);
    Drain();
}

void OutputFile::Publish()
{
    Flush();
    if (published_) return;
    if (!native::Replace(temporary_, path_)) Fail(FileProblem::Replace, errno);
    published_ = true;
}

void OutputFile::Commit()
{
    Flush();
    if (!temporary_.empty() && !native::Sync(fd_)) Fail(FileProblem::Write, errno);
    const int fd = fd_;
    fd_ = -1;
    if (!native::Close(fd)) Fail(FileProblem::Write, errno);
    if (!published_ && !native::Replace(temporary_, path_)) Fail(FileProblem::Replace, errno);
    published_ = true;
}

void OutputFile::Drain()
{
    if (const int error = WriteAll(fd_, pending_.data(), pending_.size())) {
        if (published_) native::Truncate(fd_, complete_);
        Fail(FileProblem::Write, error);
    }
    complete_ += pending_.size();
    pending_.clear();
}

void OutputFile::Discard()
{
    if (fd_ >= 0) native::Close(fd_);
    fd_ = -1;
    if (!published_ && !temporary_.empty()) native::Remove(temporary_);
    temporary_.clear();
}

void OutputFile::Fail(FileProblem problem, int error)
{
    Discard();
    throw FileError(path_, problem, error);
}

void MakeFolders(const std::string& path)
{
    std::error_code fault;
    std::filesystem::create_directories(native::PathFromUtf8(path), fault);
    if (fault) throw FileError(path, FileProblem::MakeFolder, 0, fault.message());
}

void AppendToFile(const std::string& path, std::string_view text, bool startAfresh)
{
    const int fd = native::OpenForAppending(path, startAfresh);
    if (fd < 0) throw FileError(path, FileProblem::Open, errno);
    if (const int error = WriteAll(fd, text.data(), text.size())) {
        native::Close(fd);
        throw FileError(path, FileProblem::Write, error);
    }
    if (!native::Close(fd)) throw FileError(path, FileProblem::Write, errno);
}

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    OutputFile file(path);
    file.Write(bytes);
    file.Commit();
}

}  // namespace platform
