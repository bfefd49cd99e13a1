#pragma once

#include <optional>
#include <string>
#include <vector>

namespace toolbox {

// A new file or folder, written whole beside the target it is to replace.
struct Placement {
    std::string Staged;
    std::string Target;
    bool Folder = false;
};

// An output that is written beside its target and put in place with others (OutputFile,
// OutputFolder).
class StagedOutput {
public:
    virtual ~StagedOutput() = default;
    // Hands what was written to the system, and when finish also waits for the disk and ends the
    // writing; checks the target is still the output's to replace (FileError naming it). Then
    // where the new one waits, or nothing when it is written in place or is in place already.
    virtual std::optional<Placement> Stage(bool finish) = 0;
    // The new one took the target's place.
    virtual void Placed() = 0;
};

// Puts every output in place as one: each is staged (finish as Stage takes it), then each old
// target is kept aside (a second name ".NAME.<tag>.kept" where the system has them, so that the
// target never goes missing; else the old one moved there) and the new one moved over it, in the
// order given. When one cannot be, every output placed before it gets its old file or folder
// back, and the failure (FileError naming that target) is raised: every old target is as it
// was. Only once the last new one is in place are the kept ones removed. A null output is
// skipped.
void CommitTogether(const std::vector<StagedOutput*>& outputs, bool finish = true);

}  // namespace toolbox
