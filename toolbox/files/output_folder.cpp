// An output folder written beside its target and put in its place whole; the rules are in
// docs/output-files.md ("Folders", "The runner's frames").
#include "toolbox/files/output_folder.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "toolbox/files/kept_files.h"
#include "toolbox/files/temporaries.h"
#include "toolbox/files/temporary_name.h"
#include "platform/native_file.h"
#include "toolbox/files/output_file.h"

namespace toolbox {
namespace {

// Builds a folder's replacement in a sibling directory, so that the target stays as it is until
// the whole set of files is ready. The constructor checks the target, notes its entries in
// atStart_ and makes the sibling fresh_; Write fills it and collects names in written_. Commit
// hands the object to CommitTogether, for which Stage syncs those files, compares the target with
// atStart_ and returns the Placement. Placed sets committed_, without which the destructor deletes
// fresh_.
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
    // "out//" keeps up to index 2 and becomes "out". A path of separators alone has no such index
    // and stays whole, so that Fixed still sees a root.
    if (last != std::string::npos) path.erase(last + 1);
    return path;
}

// Empty for a bare name such as "out", so callers test for that before using the result as a
// folder.
std::string ParentOf(const std::string& path)
{
    return platform::native::Utf8Path(platform::native::PathFromUtf8(path).parent_path());
}

struct Entry {
    std::string Name;
    bool Replaceable = false;  // a file or a link, which is replaced and never followed
};

std::vector<Entry> Entries(const std::string& folder)
{
    std::vector<Entry> entries;
    std::error_code fault;
    for (std::filesystem::directory_iterator it(platform::native::PathFromUtf8(folder), fault), end; !fault && it != end;
         it.increment(fault)) {
        // symlink_status looks at the link itself, so a link to a directory counts as a link and
        // is Replaceable.
        const auto type = it->symlink_status(fault).type();
        entries.push_back({platform::native::Utf8Path(it->path().filename()),
                           type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink});
    }
    // A folder that cannot be opened or read further ends the loop with fault set; throwing here
    // keeps a partial listing from passing for a full one.
    if (fault) throw platform::FileError(folder, platform::FileProblem::MakeFolder, 0, fault.message());
    return entries;
}

// The first entry of the folder that owned does not accept, empty when there is none.
std::string ForeignEntry(const std::string& folder, const OutputFolder::Owned& owned)
{
    // A subfolder is foreign whatever its name: owned is asked only about files and links.
    for (const Entry& entry : Entries(folder))
        if (!entry.Replaceable || !owned(entry.Name)) return entry.Name;
    return {};
}

// A folder whose name cannot be given to another: ".", "..", a root, a file system mounted there.
bool Fixed(const std::string& path)
{
    const std::filesystem::path name = platform::native::PathFromUtf8(path).filename();
    if (name.empty() || name == "." || name == "..") return true;
    const auto folder = platform::native::Identify(path, true);
    const auto parent = platform::native::Identify(ParentOf(path).empty() ? std::string(".") : ParentOf(path), false);
    // A mounted file system has another device number than the folder holding it. When either
    // cannot be identified, the path is not counted as fixed.
    return folder && parent && folder->Device != parent->Device;
}

void RemoveAll(const std::string& path)
{
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, as the destructor calling
    // this needs.
    std::filesystem::remove_all(platform::native::PathFromUtf8(path), ignored);
}

}  // namespace

OutputFolder::OutputFolder(std::string path, const Owned& owned, bool force)
    : path_(WithoutTrailingSeparators(std::move(path)))
{
    FindKeptFiles(path_);
    const auto target = platform::native::DescribeEntry(path_);
    if (target && target->Kind != platform::native::FileKind::Directory)
        throw platform::FileError(path_, platform::FileProblem::MakeFolder, 0, platform::native::ErrorText(ENOTDIR));
    if (target && Fixed(path_))
        throw platform::FileError(path_, platform::FileProblem::MakeFolder, 0, "a folder that cannot be replaced");
    // force skips only this ownership check; a target that is no folder, or is fixed, has been
    // refused already.
    if (target && !force) {
        const std::string foreign = ForeignEntry(path_, owned);
        if (!foreign.empty()) throw platform::FileError(path_, platform::FileProblem::ForeignFiles, 0, foreign);
    }
    if (target)
        for (const Entry& entry : Entries(path_)) atStart_.push_back(entry.Name);
    if (!target && !ParentOf(path_).empty()) MakeFolders(ParentOf(path_));
    RemoveStaleTemporaries(path_);
    // Each try draws a new name. Only EEXIST, a name already taken, leads to another try; other
    // errors are raised at once.
    for (int attempt = 0; attempt < Attempts && fresh_.empty(); ++attempt) {
        const std::string name = TemporaryName(path_);
        if (MakeTemporary(name, true, [&] { return platform::native::MakeFolder(name); }))
            fresh_ = name;
        else if (errno != EEXIST)
            throw platform::FileError(path_, platform::FileProblem::MakeFolder, 0, platform::native::ErrorText(errno));
    }
    if (fresh_.empty()) throw platform::FileError(path_, platform::FileProblem::MakeFolder, 0, platform::native::ErrorText(EEXIST));
}

OutputFolder::~OutputFolder()
{
    if (committed_) return;
    // Removed first and forgotten after, so a termination signal between the two still finds the
    // folder tracked.
    RemoveAll(fresh_);
    ForgetTemporary(fresh_);
}

void OutputFolder::Write(const std::string& name, std::span<const std::uint8_t> bytes)
{
    const std::string path = fresh_ + "/" + name;
    const int fd = platform::native::CreateNew(path);
    if (fd < 0) throw platform::FileError(path, platform::FileProblem::Create, errno);
    // Stage passes these names to SyncFiles, so a file not listed here would not be waited for.
    written_.push_back(name);
    // The error is held in a variable, so closing the descriptor before the throw cannot change
    // what is reported.
    if (const int error = platform::native::WriteAll(fd, bytes.data(), bytes.size())) {
        platform::native::Close(fd);
        throw platform::FileError(path, platform::FileProblem::Write, error);
    }
    // Some systems report a failed write only at close, so its result counts as part of the write.
    if (!platform::native::Close(fd)) throw platform::FileError(path, platform::FileProblem::Write, errno);
}

void OutputFolder::Commit() { CommitTogether({this}); }

std::optional<Placement> OutputFolder::Stage(bool finish)
{
    if (finish && !platform::native::SyncFiles(fresh_, written_))
        throw platform::FileError(path_, platform::FileProblem::Write, errno);
    // Looked at after the wait for the disk, so entries that arrive during it are noticed too.
    // With "a.png" in atStart_, a target now holding "a.png" and "b.txt" is refused naming
    // "b.txt". A target absent at the start has an empty atStart_, so any entry in it refuses the
    // commit.
    if (const auto target = platform::native::DescribeEntry(path_)) {
        // Whatever came into the folder during the run is someone's, not an earlier output's.
        for (const Entry& entry : Entries(path_))
            if (std::find(atStart_.begin(), atStart_.end(), entry.Name) == atStart_.end())
                throw platform::FileError(path_, platform::FileProblem::ForeignFiles, 0, entry.Name);
        if (target->Permissions != 0 && !platform::native::SetPathPermissions(fresh_, target->Permissions))
            throw platform::FileError(path_, platform::FileProblem::MakeFolder, 0, platform::native::ErrorText(errno));
    }
    return Placement{fresh_, path_, true};
}

void OutputFolder::Placed()
{
    // From here the destructor leaves the folder alone, and forgetting its name takes it off the
    // signal clean-up's list.
    committed_ = true;
    ForgetTemporary(fresh_);
}

}  // namespace toolbox
