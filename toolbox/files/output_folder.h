#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/file_error.h"
#include "toolbox/files/commit_together.h"

namespace toolbox {

// A folder of files written whole or not at all (docs/output-files.md, "Folders"):
// - the files go into a fresh folder made beside the target;
// - Commit waits once for all of them to reach the disk and looks at the target again;
// - then it puts the folder in the target's place in one step and removes the old folder with
//   everything in it;
// - until then the target is untouched, and an output dropped without Commit leaves nothing
//   behind, so no mix of old and new files, and no old file past the new ones, is ever seen;
// - the new folder takes the old one's permission bits.
class OutputFolder : public StagedOutput {
public:
    // What an earlier output of this kind leaves in its folder, told by the entry's name.
    using Owned = std::function<bool(const std::string& name)>;

    // The target must be absent, or a folder holding only entries owned accepts (files or links,
    // which are replaced and never followed); force takes any folder. A folder that cannot take
    // another's place (".", "..", the root, a mount point) is refused. Raises FileError:
    // MakeFolder when the target is not a folder or cannot be replaced, or the fresh folder cannot
    // be made (the folders on the way to it are made); ForeignFiles naming an entry that is not
    // owned.
    OutputFolder(std::string path, const Owned& owned, bool force);
    ~OutputFolder() override;
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Where the files go until Commit.
    const std::string& Fresh() const { return fresh_; }
    // A new file of that name in the fresh folder, holding bytes; it is not waited for until
    // Commit. Raises FileError naming the file in the fresh folder: Create when it cannot be
    // made (a name written twice included), Write when the bytes do not all reach it.
    void Write(const std::string& name, std::span<const std::uint8_t> bytes);
    // Waits for the files written to reach the disk (FileError(FileProblem::Write) naming the
    // target when they cannot) and puts the fresh folder in the target's place
    // (FileError(FileProblem::Replace) when it cannot); on failure the target is as it was. An
    // entry that came into the target while the files were written is kept: the folder is not
    // replaced (FileError(FileProblem::ForeignFiles) naming it), even when forced.
    void Commit();

    std::optional<Placement> Stage(bool finish) override;
    void Placed() override;

private:
    std::vector<std::string> atStart_;  // the target's entries when it was opened
    std::string path_;
    std::string fresh_;
    std::vector<std::string> written_;
    bool committed_ = false;
};

}  // namespace toolbox
