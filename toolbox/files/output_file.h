#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_error.h"
#include "toolbox/files/commit_together.h"

namespace toolbox {

// How messages name the standard output.
inline constexpr const char* StandardOutputName = "<stdout>";

// A file written whole or not at all (docs/output-files.md, "One file"):
// - the bytes go to a new file with a unique name in the target's folder, created exclusively,
//   so no planted link or file is ever followed or reused;
// - Commit puts it in place of the target only once everything is written and on the disk;
// - until then the old target is untouched, and an output dropped without Commit leaves no trace;
// - every failure raises FileError naming the target and the system's reason.
// The target is checked when the output opens, before any work:
// - a folder is refused;
// - a path that is itself a character device or a FIFO (/dev/null, a named pipe) is written
//   straight into, since it cannot be replaced;
// - a FIFO nothing reads from is refused at once instead of waiting;
// - a write to a FIFO waits for its reader, and fails as FileProblem::Abandoned when a
//   termination signal ends the wait (platform::native::WriteToStream);
// - anything else, a link included, is replaced and never written through;
// - a replaced file keeps its permission bits.
// While it is written the file holds an advisory lock, and a file another running program holds
// locked is refused (FileProblem::InUse), at the start and again when it is put in place.
class OutputFile : public StagedOutput {
public:
    explicit OutputFile(std::string path);
    // The program's standard output, written in place and named "<stdout>" in messages.
    static std::unique_ptr<OutputFile> StandardOutput();
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(std::span<const std::uint8_t> bytes);
    void Write(std::string_view text);
    // Hands what was written so far to the system (not to the disk).
    void Flush();
    // For a file that grows while it is read (a live record): moves the file into place now,
    // with what it holds so far; later writes append to it there. A write that fails then cuts
    // the file back to where the last complete one left it, so that it ends where a Write ended.
    // Several such files: CommitTogether(files, false).
    void Publish();
    // Writes the rest, waits for the disk and puts the file in place. Several outputs that must
    // all be replaced or none: CommitTogether.
    void Commit();

    std::optional<Placement> Stage(bool finish) override;
    void Placed() override;
    // The bytes written so far, handed to the system or not.
    std::uint64_t Size() const { return complete_ + pending_.size(); }
    // A file of its own, which CutBack can shorten; a stream written in place (the standard
    // output, a device, a FIFO) cannot take back what it was given.
    bool CanCutBack() const { return !temporary_.empty(); }
    // Keeps the first size bytes written (at most Size()), on the disk too; later writes go on
    // from there.
    void CutBack(std::uint64_t size);

    const std::string& Path() const { return path_; }

private:
    OutputFile(std::string name, int fd);
    bool OpenStream();
    void Drain();
    void Discard();
    [[noreturn]] void Fail(platform::FileProblem problem, int error);

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    bool published_ = false;  // the file is in place (or is written in place)
    bool stream_ = false;  // written in place into something that waits for its reader
    std::uint64_t complete_ = 0;  // bytes of whole writes handed to the system
    std::vector<std::uint8_t> pending_;
};

// Makes the folder and the folders on the way to it that are not there; raises
// FileError(FileProblem::MakeFolder) naming it when it cannot.
void MakeFolders(const std::string& path);


// Where a file the player keeps at path is written: the file a link there leads to, every link
// followed (so that a dotfile manager's link stays a link and its file gets what changed), else
// path itself. The new file is then made beside that file and replaces it in one step.
std::string WrittenThroughLinks(const std::string& path);

// The whole of bytes as the file at path, through an OutputFile.
void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace toolbox
