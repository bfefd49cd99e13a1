/*
 * Builds output in a temporary file beside the target and renames it into place when it is ready.
 * Written bytes collect in pending_, Drain passes them to the descriptor, and PutInPlace does the
 * rename. Publish gets there with the file still open for more writes, Commit only after syncing
 * and closing it. Streams and standard output are written directly, so published_ is set for them
 * from the start. Once a descriptor is held, errors go through Fail, which discards before it
 * throws.
 */
#include "platform/output_file.h"

#include <cerrno>
#include <filesystem>

#include "platform/files/temporary_name.h"
#include "platform/native_file.h"

namespace platform {
namespace {

constexpr std::size_t BufferSize = 64 * 1024;
constexpr int Attempts = 100;

}  // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path))
{
    // The path itself is looked at: a link is replaced like a file, never written through.
    const auto target = native::DescribeEntry(path_);
    if (target && target->Kind == native::FileKind::Directory) throw FileError(path_, FileProblem::Directory);
    // A false return means the path stopped being a stream before it was opened; the code below
    // then treats it like any other target.
    if (target && target->Kind == native::FileKind::Stream && OpenStream()) return;
    if (native::LockedByAnother(path_)) throw FileError(path_, FileProblem::InUse);
    for (int attempt = 0; attempt < Attempts && fd_ < 0; ++attempt) {
        temporary_ = TemporaryName(path_);
        fd_ = native::CreateNew(temporary_);
        if (fd_ < 0 && errno != EEXIST) throw FileError(path_, FileProblem::Create, errno);
    }
    // Reached only when every attempt met a name already taken, hence the fixed EEXIST.
    if (fd_ < 0) throw FileError(path_, FileProblem::Create, EEXIST);
    // Nobody else can hold the lock of a new file; a file system without locks leaves the file
    // unguarded rather than unwritten.
    native::LockForWriting(fd_);
    // The rename puts a new file at the path, so the old file's permissions must be copied or they
    // would be lost. Fail cleans up here because a constructor that throws gets no destructor
    // call.
    if (target && target->Kind == native::FileKind::Regular && !native::SetPermissions(fd_, target->Permissions))
        Fail(FileProblem::Create, errno);
}

// With published_ set and temporary_ empty, neither the rename nor the removal of a temporary file
// applies to this object.
OutputFile::OutputFile(std::string name, int fd) : path_(std::move(name)), fd_(fd), published_(true) {}

std::unique_ptr<OutputFile> OutputFile::StandardOutput()
{
    const int fd = native::DuplicateStandardOutput();
    if (fd < 0) throw FileError(StandardOutputName, FileProblem::Open, errno);
    return std::unique_ptr<OutputFile>(new OutputFile(StandardOutputName, fd));
}

bool OutputFile::OpenStream()
{
    fd_ = native::OpenStreamForWriting(path_);
    if (fd_ < 0 && errno == ENXIO) throw FileError(path_, FileProblem::NoReader);
    if (fd_ < 0) throw FileError(path_, FileProblem::Open, errno);
    // Written in place only when it is still a stream once open.
    const auto opened = native::Describe(fd_);
    if (opened && opened->Kind == native::FileKind::Stream) {
        published_ = true;
        return true;
    }
    native::Close(fd_);
    // The constructor's loop runs only while fd_ is negative, so the closed descriptor must be
    // forgotten here.
    fd_ = -1;
    return false;
}

// Without Publish or Commit the temporary file goes and the target stays as it was; bytes still in
// pending_ are dropped, not written.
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
    if (!published_) PutInPlace();
}

void OutputFile::Commit()
{
    Flush();
    // Synced before the rename, so that the new name does not come to stand for data not yet
    // stored. temporary_ keeps its value after Publish, so a file already in place is synced too.
    if (!temporary_.empty() && !native::Sync(fd_)) Fail(FileProblem::Write, errno);
    const int fd = fd_;
    // Cleared before closing, so that Discard, called by Fail, cannot close the same descriptor
    // twice.
    fd_ = -1;
    if (!native::Close(fd)) Fail(FileProblem::Write, errno);
    if (!published_) PutInPlace();
}

// Another program may have started writing the file since this one opened.
void OutputFile::PutInPlace()
{
    if (native::LockedByAnother(path_)) Fail(FileProblem::InUse, 0);
    if (!native::Replace(temporary_, path_)) Fail(FileProblem::Replace, errno);
    published_ = true;
}

void OutputFile::Drain()
{
    if (const int error = native::WriteAll(fd_, pending_.data(), pending_.size())) {
        if (published_) native::Truncate(fd_, complete_);
        Fail(FileProblem::Write, error);
    }
    // Grows only once the whole buffer is out: drains of 65536 and 10 bytes make it 65546, and a
    // failed drain adds nothing.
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
    // The caller's errno was copied into error before this call, so the clean-up cannot overwrite
    // the reason reported.
    Discard();
    throw FileError(path_, problem, error);
}

void MakeFolders(const std::string& path)
{
    std::error_code fault;
    std::filesystem::create_directories(native::PathFromUtf8(path), fault);
    if (fault) throw FileError(path, FileProblem::MakeFolder, 0, fault.message());
}

// Writes to the file itself, with no temporary, so a failed write can leave part of text behind.
void AppendToFile(const std::string& path, std::string_view text, bool startAfresh)
{
    const int fd = native::OpenForAppending(path, startAfresh);
    if (fd < 0) throw FileError(path, FileProblem::Open, errno);
    if (const int error = native::WriteAll(fd, text.data(), text.size())) {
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
