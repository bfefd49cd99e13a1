// Several outputs put in place as one, and put back when one cannot be; the order and what a
// power cut can leave are in docs/output-files.md ("Several outputs as one").
#include "toolbox/files/commit_together.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/file_error.h"
#include "platform/native_file.h"
#include "toolbox/files/temporary_name.h"

namespace toolbox {
namespace {

using platform::native::FileKind;

// One output put in place, and where its old target waits until all are.
struct Moved {
    Placement Where;
    std::string Kept;  // empty when there was no old target
    bool Exchanged = false;  // the old folder took the staged one's name in the same step
};

void RemoveAll(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(platform::native::PathFromUtf8(path), ignored);
}

// The new one in the target's place, the old kept; raises FileError(Replace) naming the target.
Moved Place(const Placement& where)
{
    Moved moved{where, {}, false};
    const auto fail = [&] { throw platform::FileError(where.Target, platform::FileProblem::Replace, errno); };
    const auto old = platform::native::DescribeEntry(where.Target);
    if (!old) {
        if (!platform::native::Replace(where.Staged, where.Target)) fail();
        return moved;
    }
    if (where.Folder && old->Kind == FileKind::Directory) {
        // Two folders swap their names in one step where the system can.
        if (platform::native::Exchange(where.Staged, where.Target)) {
            moved.Kept = where.Staged;
            moved.Exchanged = true;
            return moved;
        }
        if (errno != EINVAL && errno != ENOSYS) fail();
    }
    moved.Kept = TemporaryName(where.Target, ".kept");
    // A second name keeps the old file while the new one replaces the target in one step.
    const bool linked = !where.Folder && old->Kind == FileKind::Regular && platform::native::HardLink(where.Target, moved.Kept);
    if (!linked && !platform::native::Replace(where.Target, moved.Kept)) fail();
    if (!platform::native::Replace(where.Staged, where.Target)) {
        const int error = errno;
        if (!linked) platform::native::Replace(moved.Kept, where.Target);
        else platform::native::Remove(moved.Kept);
        throw platform::FileError(where.Target, platform::FileProblem::Replace, error);
    }
    return moved;
}

// The old target back in its place, the new one back under its staged name to be discarded.
void PutBack(const Moved& moved)
{
    if (moved.Exchanged) {
        platform::native::Exchange(moved.Where.Staged, moved.Where.Target);
        return;
    }
    platform::native::Replace(moved.Where.Target, moved.Where.Staged);
    if (!moved.Kept.empty()) platform::native::Replace(moved.Kept, moved.Where.Target);
}

void RemoveKept(const Moved& moved)
{
    if (moved.Kept.empty()) return;
    if (moved.Where.Folder)
        RemoveAll(moved.Kept);
    else
        platform::native::Remove(moved.Kept);
}

}  // namespace

void CommitTogether(const std::vector<StagedOutput*>& outputs, bool finish)
{
    std::vector<std::pair<StagedOutput*, Placement>> staged;
    for (StagedOutput* output : outputs)
        if (output)
            if (auto where = output->Stage(finish)) staged.emplace_back(output, std::move(*where));
    std::vector<Moved> moved;
    try {
        for (const auto& [output, where] : staged) moved.push_back(Place(where));
    } catch (...) {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) PutBack(*it);
        throw;
    }
    for (std::size_t i = 0; i < staged.size(); ++i) {
        staged[i].first->Placed();
        RemoveKept(moved[i]);
    }
}

}  // namespace toolbox
