#include "toolbox/files/output_folder.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "toolbox/files/temporary_name.h"
#include "platform/native_file.h"
#include "toolbox/files/output_file.h"

namespace toolbox {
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
    if (last != std::string::npos) path.erase(last + 1);
    return path;
}

std::string ParentOf(const std::string& path)
{
    return platform::native::Utf8Path(platform::native::PathFromUtf8(path).parent_path());
}

// The first entry of the folder that owned does not accept, empty when there is none.
std::string ForeignEntry(const std::string& folder, const OutputFolder::Owned& owned)
{
    std::error_code fault;
    for (std::filesystem::directory_iterator entries(platform::native::PathFromUtf8(folder), fault), end; !fault && entries != end;
         entries.increment(fault)) {
        const std::string name = platform::native::Utf8Path(entries->path().filename());
        const auto type = entries->symlink_status(fault).type();
        const bool replaceable = type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink;
        if (!replaceable || !owned(name)) return name;
    }
    if (fault) throw platform::FileError(folder, platform::FileProblem::MakeFolder, 0, fault.message());
    return {};
}

void RemoveAll(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(platform::native::PathFromUtf8(path), ignored);
}

}  // namespace

OutputFolder::OutputFolder(std::string path, const Owned& owned, bool force)
    : path_(WithoutTrailingSeparators(std::move(path)))
{
    const auto target = platform::native::DescribeEntry(path_);
    if (target && target->Kind != platform::native::FileKind::Directory)
        throw platform::FileError(path_, platform::FileProblem::MakeFolder, 0, platform::native::ErrorText(ENOTDIR));
    if (target && !force) {
        const std::string foreign = ForeignEntry(path_, owned);
        if (!foreign.empty()) throw platform::FileError(path_, platform::FileProblem::ForeignFiles, 0, foreign);
    }
    if (!target && !ParentOf(path_).empty()) MakeFolders(ParentOf(path_));
    for (int attempt = 0; attempt < Attempts && fresh_.empty(); ++attempt) {
        const std::string name = TemporaryName(path_);
        if (platform::native::MakeFolder(name))
            fresh_ = name;
        else if (errno != EEXIST)
            throw platform::FileError(path_, platform::FileProblem::MakeFolder, 0, platform::native::ErrorText(errno));
    }
    if (fresh_.empty()) throw platform::FileError(path_, platform::FileProblem::MakeFolder, 0, platform::native::ErrorText(EEXIST));
}

OutputFolder::~OutputFolder()
{
    if (!committed_) RemoveAll(fresh_);
}

void OutputFolder::Write(const std::string& name, std::span<const std::uint8_t> bytes)
{
    const std::string path = fresh_ + "/" + name;
    const int fd = platform::native::CreateNew(path);
    if (fd < 0) throw platform::FileError(path, platform::FileProblem::Create, errno);
    written_.push_back(name);
    if (const int error = platform::native::WriteAll(fd, bytes.data(), bytes.size())) {
        platform::native::Close(fd);
        throw platform::FileError(path, platform::FileProblem::Write, error);
    }
    if (!platform::native::Close(fd)) throw platform::FileError(path, platform::FileProblem::Write, errno);
}

void OutputFolder::Commit()
{
    if (!platform::native::SyncFiles(fresh_, written_)) throw platform::FileError(path_, platform::FileProblem::Write, errno);
    if (!platform::native::DescribeEntry(path_)) {
        if (!platform::native::Replace(fresh_, path_)) throw platform::FileError(path_, platform::FileProblem::Replace, errno);
        committed_ = true;
        return;
    }
    if (platform::native::Exchange(fresh_, path_)) {
        committed_ = true;
        RemoveAll(fresh_);
        return;
    }
    if (errno != EINVAL && errno != ENOSYS) throw platform::FileError(path_, platform::FileProblem::Replace, errno);
    // Where the system cannot swap two names, the old folder steps aside first and comes back
    // when the new one cannot take its place.
    const std::string old = TemporaryName(path_);
    if (!platform::native::Replace(path_, old)) throw platform::FileError(path_, platform::FileProblem::Replace, errno);
    if (!platform::native::Replace(fresh_, path_)) {
        const int error = errno;
        platform::native::Replace(old, path_);
        throw platform::FileError(path_, platform::FileProblem::Replace, error);
    }
    committed_ = true;
    RemoveAll(old);
}

}  // namespace toolbox
