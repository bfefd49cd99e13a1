#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::native {

// The one place where a file path reaches the system. Paths are UTF-8 on every system (on
// Windows they are widened here). Calls that fail return -1 / false / nothing and leave the
// reason in errno.

// What the system says a file is. A Stream is a character device or a FIFO: written in place,
// never replaced. A Link is only ever seen by DescribeEntry.
enum class FileKind { Regular, Directory, Stream, Link, Other };
struct FileInfo {
    FileKind Kind = FileKind::Other;
    std::uint64_t Size = 0;
    unsigned Permissions = 0;  // the file's permission bits (0777); 0 where the system has none
};

// A descriptor for reading; opening never waits (a FIFO without a writer opens at once).
int OpenForReading(const std::string& path);
// A new file, created for writing only if nothing (not even a dangling link) has the name.
int CreateNew(const std::string& path);
// A descriptor that appends to the file, made when it is not there and emptied first if asked.
int OpenForAppending(const std::string& path, bool empty);
// A descriptor for writing into a stream that is there (a device such as /dev/null, a FIFO),
// never creating or truncating it and never through a link, for WriteToStream. Opening never
// waits: a FIFO without a reader fails with ENXIO.
int OpenStreamForWriting(const std::string& path);
// The standard output's own descriptor, to be closed like any other.
int DuplicateStandardOutput();
std::optional<FileInfo> Describe(int fd);
// What the path names, through links.
std::optional<FileInfo> DescribePath(const std::string& path);
// What the path itself is: a link is told as FileKind::Link, never followed.
std::optional<FileInfo> DescribeEntry(const std::string& path);
// Gives the file the permission bits (nothing where the system has none).
bool SetPermissions(int fd, unsigned permissions);
// Takes the advisory lock that tells other programs the file is being written; false (errno
// EWOULDBLOCK) when another holds it. The system releases it when the descriptor is closed or the
// program ends.
bool LockForWriting(int fd);
// Whether another running program holds the lock on the regular file at path (a link is not
// followed).
bool LockedByAnother(const std::string& path);
// Bytes read (0 at the end) or -1; a call cut short by a signal is repeated.
long ReadSome(int fd, void* buffer, std::size_t size);
// Bytes written or -1; a call cut short by a signal is repeated.
long WriteSome(int fd, const void* buffer, std::size_t size);
// Writes all size bytes: 0 when they are written, else the errno value of the failure (a write
// that takes nothing counts as a full disk).
int WriteAll(int fd, const void* data, std::size_t size);
// WriteAll for a stream written in place (a FIFO, a pipe, a terminal), which waits for its reader
// as long as the reader takes, unless a termination signal came once EndStreamWaitsOnTermination
// is on: from then on a reader that takes nothing for a second is waited for no more (ECANCELED,
// the reader left with what it took so far).
int WriteToStream(int fd, const void* data, std::size_t size);
// On: from now on SIGTERM, SIGINT and SIGHUP also end every wait of WriteToStream, for the rest
// of the run, then run the handlers that were there (for a program whose handlers close its
// window rather than end it, so that a reader that stalls cannot hold it). Off: those handlers
// are put back where they are still in their place. Nothing on Windows and the web.
void EndStreamWaitsOnTermination(bool on);
// What those handlers note, for a handler of the program's own that stands in for them for a
// while (an error box's): async-signal-safe.
void NoteTermination();
// Waits until the file's data is on the disk.
bool Sync(int fd);
// Waits until the named files in the folder, and the folder's entries, are on the disk. On Linux
// that is one call for the folder's whole file system however many files there are; elsewhere
// each file in turn.
bool SyncFiles(const std::string& folder, const std::vector<std::string>& names);
// Cuts the file back to its first size bytes.
bool Truncate(int fd, std::uint64_t size);
// The next write goes at that offset from the file's start.
bool SeekTo(int fd, std::uint64_t offset);
bool Close(int fd);
// Moves from over to, replacing what to names (a link is replaced, never followed).
bool Replace(const std::string& from, const std::string& to);
// Swaps the names of two folders (or a folder and a link) in one step; false with EINVAL or
// ENOSYS where the system or the file system cannot.
bool Exchange(const std::string& a, const std::string& b);
// A second name for the file at from, made only if nothing has the name to; false where the file
// system has no such names (EPERM, EXDEV, ENOSYS ...).
bool HardLink(const std::string& from, const std::string& to);
// Gives the folder or file at path the permission bits (nothing where the system has none).
bool SetPathPermissions(const std::string& path, unsigned permissions);
// A new folder, made only if nothing has the name.
bool MakeFolder(const std::string& path);
bool Remove(const std::string& path);
// A path of the standard library's as UTF-8, the form every call here takes.
std::string Utf8Path(const std::filesystem::path& path);
// The standard library's path for UTF-8 text (its own conversion of char text on Windows is the
// ANSI code page's, which lacks most characters).
std::filesystem::path PathFromUtf8(std::string_view utf8);
// The path of names below folder, one level each, joined as the system joins them.
std::string PathBelow(const std::string& folder, std::initializer_list<std::string_view> names);
// Which file a name is, the same for every name of it (another path, a link's target, a hard
// link): the device and the file's number on it (on Windows the volume and the file index).
struct FileIdentity {
    std::uint64_t Device = 0;
    std::uint64_t Node = 0;
    bool operator==(const FileIdentity&) const = default;
};
// The file the path names, through links; of the path itself (a link as the link) when entry.
// Nothing when it is not there or the system does not tell (a device on Windows).
std::optional<FileIdentity> Identify(const std::string& path, bool entry);
// The full name of what an output to path replaces: its folder's name from the root with links
// and ".." followed as far as it exists, then the last part as written (a link there is replaced,
// never followed). Nothing when the current folder cannot be told.
std::optional<std::filesystem::path> ReplacedName(const std::string& path);
// The full name of the file the path names, every link followed as far as it exists.
std::optional<std::filesystem::path> FullName(const std::string& path);
// The two names are of one file that an output to either would replace, or will be once it is
// made: one replaced name, or one entry by two names; two links to one file are two entries, each
// replaced on its own. A device or a FIFO, written in place, is no such file.
bool NameTheSameOutput(const std::string& a, const std::string& b);
// This program's process id, and whether a process of that id is running.
int ProcessId();
bool ProcessRunning(int pid);
// Calls ending, from a thread of its own, when SIGTERM, SIGINT or SIGHUP comes (on Windows the
// console's Ctrl+C, Ctrl+Break or close), then lets the signal end the program as it would have.
// Once, at the program's start, before it starts any thread. Nothing on the web.
void BeforeTermination(void (*ending)());
// The system's text for an errno value.
std::string ErrorText(int error);

}  // namespace platform::native
