/*
 * Fills a fresh sibling folder and puts it in the target's place as a whole, so that the target
 * keeps its old content until Commit. The constructor checks what is already there and makes the
 * sibling, Write adds files to it, and Commit syncs them and swaps the folders. Until committed_
 * is set, the destructor removes the sibling with all it holds.
 */
#include "platform/output_folder.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/files/temporary_name.h"
#include "platform/native_file.h"
#include "platform/output_file.h"

namespace platform {
namespace {

constexpr int Attempts = 100;

// "out/" and "out" are one folder; its fresh sibling is named from "out".
std::string WithoutTrailingSeparators(std::string path)
{
#ifdef _WIN32
    const char* separators = "/\\";
#else
    const char* separators = "/";
#endif
    const std::size_t last = path.find_last_not_of(separators);
    // A path of separators alone, such as "/", finds no other character and is kept whole instead
    // of becoming empty.
    if (last != std::string::npos) path.erase(last + 1);
    return path;
}

std::string ParentOf(const std::string& path)
{
    return native::Utf8Path(native::PathFromUtf8(path).parent_path());
}

// The first entry of the folder that owned does not accept, empty when there is none.
std::string ForeignEntry(const std::string& folder, const OutputFolder::Owned& owned)
{
    std::error_code fault;
    for (std::filesystem::directory_iterator entries(native::PathFromUtf8(folder), fault), end; !fault && entries != end;
         entries.increment(fault)) {
        const std::string name = native::Utf8Path(entries->path().filename());
        // The entry itself is examined, so a link to a folder counts as a link. A subfolder is
        // foreign whatever owned says, and so is an entry whose type cannot be read.
        const auto type = entries->symlink_status(fault).type();
        const bool replaceable = type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink;
        if (!replaceable || !owned(name)) return name;
    }
    // Covers both a folder that could not be opened and a listing that broke off, so a partial
    // listing does not pass as one without foreign entries.
    if (fault) throw FileError(folder, FileProblem::MakeFolder, 0, fault.message());
    return {};
}

void RemoveAll(const std::string& path)
{
    // Errors are dropped: this is only clean-up, and it also runs in the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(native::PathFromUtf8(path), ignored);
}

}  // namespace

OutputFolder::OutputFolder(std::string path, const Owned& owned, bool force)
    : path_(WithoutTrailingSeparators(std::move(path)))
{
    const auto target = native::DescribeEntry(path_);
    if (target && target->Kind != native::FileKind::Directory)
        throw FileError(path_, FileProblem::MakeFolder, 0, native::ErrorText(ENOTDIR));
    if (target && !force) {
        const std::string foreign = ForeignEntry(path_, owned);
        if (!foreign.empty()) throw FileError(path_, FileProblem::ForeignFiles, 0, foreign);
    }
    // A bare name such as "out" has an empty parent and needs no folder made.
    if (!target && !ParentOf(path_).empty()) MakeFolders(ParentOf(path_));
    for (int attempt = 0; attempt < Attempts && fresh_.empty(); ++attempt) {
        const std::string name = TemporaryName(path_);
        if (native::MakeFolder(name))
            fresh_ = name;
        else if (errno != EEXIST)
            throw FileError(path_, FileProblem::MakeFolder, 0, native::ErrorText(errno));
    }
    if (fresh_.empty()) throw FileError(path_, FileProblem::MakeFolder, 0, native::ErrorText(EEXIST));
}

OutputFolder::~OutputFolder()
{
    if (!committed_) RemoveAll(fresh_);
}

void OutputFolder::Write(const std::string& name, std::span<const std::uint8_t> bytes)
{
    const std::string path = fresh_ + "/" + name;
    // A name written twice fails here instead of replacing the first file.
    const int fd = native::CreateNew(path);
    if (fd < 0) throw FileError(path, FileProblem::Create, errno);
    written_.push_back(name);
    if (const int error = native::WriteAll(fd, bytes.data(), bytes.size())) {
        native::Close(fd);
        throw FileError(path, FileProblem::Write, error);
    }
    if (!native::Close(fd)) throw FileError(path, FileProblem::Write, errno);
}

void OutputFolder::Commit()
{
    if (!native::SyncFiles(fresh_, written_)) throw FileError(path_, FileProblem::Write, errno);
    // Looked up again, since the target may have appeared or gone since the constructor ran.
    if (!native::DescribeEntry(path_)) {
        if (!native::Replace(fresh_, path_)) throw FileError(path_, FileProblem::Replace, errno);
        committed_ = true;
        return;
    }
    if (native::Exchange(fresh_, path_)) {
        committed_ = true;
        // After the exchange fresh_ names the old folder, so this removes the replaced content,
        // not the new.
        RemoveAll(fresh_);
        return;
    }
    // Only these two codes lead to the two-step way below; any other is a real failure and leaves
    // the target alone.
    if (errno != EINVAL && errno != ENOSYS) throw FileError(path_, FileProblem::Replace, errno);
    // Where the system cannot swap two names, the old folder steps aside first and comes back
    // when the new one cannot take its place.
    const std::string old = TemporaryName(path_);
    if (!native::Replace(path_, old)) throw FileError(path_, FileProblem::Replace, errno);
    if (!native::Replace(fresh_, path_)) {
        // Saved first, because moving the old folder back may change errno.
        const int error = errno;
        native::Replace(old, path_);
        throw FileError(path_, FileProblem::Replace, error);
    }
    committed_ = true;
    RemoveAll(old);
}

}  // namespace platform
