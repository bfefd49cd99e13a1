// Writing one output whole or not at all, beside its target and under a lock; what it promises
// (links, devices and FIFOs, permission bits, one writer at a time) is in docs/output-files.md
// ("One file").
#include "toolbox/files/output_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "toolbox/files/kept_files.h"
#include "toolbox/files/temporaries.h"
#include "toolbox/files/temporary_name.h"
#include "platform/native_file.h"

namespace toolbox {
namespace {

constexpr std::size_t BufferSize = 64 * 1024;
constexpr int Attempts = 100;

}  // namespace

// Only a stream is opened under its own name; for other targets, and for one that does not exist
// yet, the bytes go to a new temporary that Stage later offers for placing. The lock is checked
// before stale temporaries are removed, so those of a target in use are not touched.
OutputFile::OutputFile(std::string path) : path_(std::move(path))
{
    FindKeptFiles(path_);
    // The path itself is looked at: a link is replaced like a file, never written through.
    const auto target = platform::native::DescribeEntry(path_);
    if (target && target->Kind == platform::native::FileKind::Directory) throw platform::FileError(path_, platform::FileProblem::Directory);
    if (target && target->Kind == platform::native::FileKind::Stream && OpenStream()) return;
    if (platform::native::LockedByAnother(path_)) throw platform::FileError(path_, platform::FileProblem::InUse);
    RemoveStaleTemporaries(path_);
    for (int attempt = 0; attempt < Attempts && fd_ < 0; ++attempt) {
        temporary_ = TemporaryName(path_);
        // The descriptor is set inside the callback. EEXIST means the name was taken and another
        // is tried; any other error ends the attempts at once.
        const bool made = MakeTemporary(temporary_, false, [&] { return (fd_ = platform::native::CreateNew(temporary_)) >= 0; });
        if (!made && errno != EEXIST) throw platform::FileError(path_, platform::FileProblem::Create, errno);
    }
    if (fd_ < 0) throw platform::FileError(path_, platform::FileProblem::Create, EEXIST);
    // Nobody else can hold the lock of a new file; a file system without locks leaves the file
    // unguarded rather than unwritten.
    platform::native::LockForWriting(fd_);
    // Fail is used rather than a plain throw because a constructor that throws does not run the
    // destructor, and the descriptor and temporary would be left behind.
    if (target && target->Kind == platform::native::FileKind::Regular && !platform::native::SetPermissions(fd_, target->Permissions))
        Fail(platform::FileProblem::Create, errno);
}

// Marked published from the start: there is no temporary, so Stage offers nothing to place and
// Discard has no file to remove.
OutputFile::OutputFile(std::string name, int fd) : path_(std::move(name)), fd_(fd), published_(true) {}

std::unique_ptr<OutputFile> OutputFile::StandardOutput()
{
    const int fd = platform::native::DuplicateStandardOutput();
    if (fd < 0) throw platform::FileError(StandardOutputName, platform::FileProblem::Open, errno);
    std::unique_ptr<OutputFile> output(new OutputFile(StandardOutputName, fd));
    const auto info = platform::native::Describe(fd);
    // A descriptor that cannot be described is treated as a stream, which keeps Drain from
    // truncating it after a failed write.
    output->stream_ = !info || info->Kind != platform::native::FileKind::Regular;
    return output;
}

// False means the target no longer shows as a stream once open; fd_ is then back at -1, which the
// constructor's loop needs in order to make a temporary.
bool OutputFile::OpenStream()
{
    fd_ = platform::native::OpenStreamForWriting(path_);
    if (fd_ < 0 && errno == ENXIO) throw platform::FileError(path_, platform::FileProblem::NoReader);
    if (fd_ < 0) throw platform::FileError(path_, platform::FileProblem::Open, errno);
    // Written in place only when it is still a stream once open.
    const auto opened = platform::native::Describe(fd_);
    if (opened && opened->Kind == platform::native::FileKind::Stream) {
        published_ = true;
        stream_ = true;
        return true;
    }
    platform::native::Close(fd_);
    fd_ = -1;
    return false;
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Write(std::span<const std::uint8_t> bytes)
{
    if (fd_ < 0) Fail(platform::FileProblem::Write, EBADF);
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    if (pending_.size() >= BufferSize) Drain();
}

void OutputFile::Write(std::string_view text)
{
    Write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void OutputFile::Flush()
{
    if (fd_ < 0) Fail(platform::FileProblem::Write, EBADF);
    Drain();
}

// The descriptor stays open, so later writes go to the same file under its final name until Commit
// ends the writing.
void OutputFile::Publish() { CommitTogether({this}, false); }

void OutputFile::Commit() { CommitTogether({this}); }

std::optional<Placement> OutputFile::Stage(bool finish)
{
    Flush();
    if (finish) {
        if (!temporary_.empty() && !platform::native::Sync(fd_)) Fail(platform::FileProblem::Write, errno);
        // fd_ is cleared first so that Fail, should the close report an error, does not close the
        // same descriptor twice.
        const int fd = fd_;
        fd_ = -1;
        if (!platform::native::Close(fd)) Fail(platform::FileProblem::Write, errno);
    }
    if (published_) return std::nullopt;
    // Another program may have started writing the file since this one opened.
    if (platform::native::LockedByAnother(path_)) Fail(platform::FileProblem::InUse, 0);
    return Placement{temporary_, path_, false};
}

void OutputFile::Placed()
{
    published_ = true;
    ForgetTemporary(temporary_);
}

void OutputFile::CutBack(std::uint64_t size)
{
    if (fd_ < 0 || !CanCutBack()) Fail(platform::FileProblem::Write, EBADF);
    // With 100 bytes drained and 50 pending, a size of 120 keeps 20 pending bytes and leaves the
    // file alone, while 60 drops the pending ones and shortens the file itself.
    if (size >= complete_) {
        pending_.resize(static_cast<std::size_t>(std::min(size, Size()) - complete_));
        return;
    }
    pending_.clear();
    // Truncating does not move the write position, so without the seek the next write would leave
    // a gap.
    if (!platform::native::Truncate(fd_, size) || !platform::native::SeekTo(fd_, size)) Fail(platform::FileProblem::Write, errno);
    complete_ = size;
}

void OutputFile::Drain()
{
    if (stream_) {
        if (const int error = platform::native::WriteToStream(fd_, pending_.data(), pending_.size()))
            Fail(error == ECANCELED ? platform::FileProblem::Abandoned : platform::FileProblem::Write,
                 error == ECANCELED ? 0 : error);
    } else if (const int error = platform::native::WriteAll(fd_, pending_.data(), pending_.size())) {
        // After Publish the target itself is being written, so a partly written buffer is cut off
        // again; complete_ counts only buffers that went out whole.
        if (published_) platform::native::Truncate(fd_, complete_);
        Fail(platform::FileProblem::Write, error);
    }
    complete_ += pending_.size();
    pending_.clear();
}

// The state is reset on the way, so a second call, such as the destructor's after Fail, does
// nothing.
void OutputFile::Discard()
{
    if (fd_ >= 0) platform::native::Close(fd_);
    fd_ = -1;
    if (!published_ && !temporary_.empty()) {
        platform::native::Remove(temporary_);
        ForgetTemporary(temporary_);
    }
    temporary_.clear();
}

// Callers pass errno as an argument, so it is read before the cleanup in Discard can change it.
void OutputFile::Fail(platform::FileProblem problem, int error)
{
    Discard();
    throw platform::FileError(path_, problem, error);
}

void MakeFolders(const std::string& path)
{
    std::error_code fault;
    std::filesystem::create_directories(platform::native::PathFromUtf8(path), fault);
    if (fault) throw platform::FileError(path, platform::FileProblem::MakeFolder, 0, fault.message());
}

// A link gives the full name of the file it leads to, so that writing there keeps the link;
// anything else, or a link that cannot be resolved, gives path unchanged.
std::string WrittenThroughLinks(const std::string& path)
{
    const auto entry = platform::native::DescribeEntry(path);
    if (!entry || entry->Kind != platform::native::FileKind::Link) return path;
    const auto target = platform::native::FullName(path);
    return target ? platform::native::Utf8Path(*target) : path;
}

// If the write or the commit throws, the destructor finds the temporary already discarded or
// removes it.
void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    OutputFile file(path);
    file.Write(bytes);
    file.Commit();
}

}  // namespace toolbox
