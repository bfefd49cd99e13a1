/*
 * Gives one set of file calls over two systems: the Windows half widens UTF-8 paths and uses the C
 * runtime and Win32 handles, the other half calls POSIX. Failure shows as a false, negative or
 * empty result, and Win32 errors are translated so that errno can carry the cause. The open calls
 * hand out descriptors that the caller has to give back through Close. The functions after the two
 * halves, for whole writes and for comparing names, are shared and build on them.
 */
#include "platform/native_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <thread>
#endif

namespace platform::native {
namespace {

// One call moves at most this much, which every system takes in one read or write.
constexpr std::size_t MaxTransfer = 1u << 30;

// Runs the call again while a signal interrupts it (EINTR). Any other result goes back as it is, a
// short count included, so callers must still expect partial reads and writes.
template <typename Call>
long Repeated(Call call)
{
    long result = 0;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace

#ifdef _WIN32

namespace {

// The first call only measures, the second fills a string of that length. Malformed UTF-8 gives an
// empty string, as an empty path does, rather than a name with replacement characters that could
// match another file.
std::wstring Widen(const std::string& path)
{
    if (path.empty()) return {};
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                                           nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()), wide.data(),
                        length);
    return wide;
}

// The errno value that matches the last Windows error of a file call.
void KeepLastError()
{
    switch (GetLastError()) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: errno = EEXIST; break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: errno = ENOENT; break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: errno = EACCES; break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: errno = ENOSPC; break;
    // A code without a match still sets errno, so that the caller does not read a value left by an
    // earlier call.
    default: errno = EIO; break;
    }
}

// This status has no type for links, so Link comes only from HandleInfo on this system, and
// Permissions keeps its default.
std::optional<FileInfo> Info(const struct _stat64& status)
{
    FileInfo info;
    info.Kind = (status.st_mode & _S_IFMT) == _S_IFREG   ? FileKind::Regular
                : (status.st_mode & _S_IFMT) == _S_IFDIR ? FileKind::Directory
                : (status.st_mode & _S_IFMT) == _S_IFCHR ? FileKind::Stream
                                                          : FileKind::Other;
    info.Size = static_cast<std::uint64_t>(status.st_size);
    return info;
}

// Looking at a file with this sharing does not stop another program from writing, renaming or
// deleting it meanwhile.
constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The lock is on one byte no file reaches: Windows' locks keep other readers out of the bytes
// they cover, and the file must stay readable while it is written.
OVERLAPPED LockedByte()
{
    // OffsetHigh is the upper half of a 64-bit offset, so the byte lies at 0x7fffffff00000000.
    // LockForWriting and LockedByAnother must agree on it, or the test would miss the lock.
    OVERLAPPED where{};
    where.OffsetHigh = 0x7fffffff;
    return where;
}

// What an open handle is, with reparse points (links) told apart.
FileInfo HandleInfo(HANDLE file)
{
    // A handle that is neither stream nor disk file, or whose data cannot be read, leaves these
    // defaults.
    FileInfo info;
    const DWORD type = GetFileType(file);
    BY_HANDLE_FILE_INFORMATION data{};
    if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
        info.Kind = FileKind::Stream;
    } else if (type == FILE_TYPE_DISK && GetFileInformationByHandle(file, &data)) {
        // The reparse attribute is tested first, because a link to a folder carries the directory
        // attribute as well.
        info.Kind = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? FileKind::Link
                    : (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)  ? FileKind::Directory
                                                                           : FileKind::Regular;
        // The high half is widened before the shift, which a 32-bit value could not take: high 1
        // and low 5 make 4294967301.
        info.Size = std::uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
    }
    return info;
}

// The path itself opened, a reparse point not followed.
HANDLE OpenEntry(const std::string& path, DWORD access)
{
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder could not be opened at all.
    return CreateFileW(Widen(path).c_str(), access, ShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

// Binary mode keeps the C runtime from turning CR LF into LF and from taking a Ctrl-Z for the end
// of the file.
int OpenForReading(const std::string& path) { return _wopen(Widen(path).c_str(), _O_RDONLY | _O_BINARY); }

// A pipe whose server is not listening fails to open at once here, so nothing can wait.
int OpenStreamForWriting(const std::string& path) { return _wopen(Widen(path).c_str(), _O_WRONLY | _O_BINARY); }

// The caller gets a descriptor of its own, so closing it leaves the program's standard output
// open.
int DuplicateStandardOutput()
{
    const int fd = _dup(_fileno(stdout));
    if (fd >= 0) _setmode(fd, _O_BINARY);
    return fd;
}

int OpenForAppending(const std::string& path, bool empty)
{
    return _wopen(Widen(path).c_str(), _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY | (empty ? _O_TRUNC : 0),
                  _S_IREAD | _S_IWRITE);
}

// CREATE_NEW fails when the name is taken, so of two programs only one can make the file. Write
// sharing is left out, which keeps others from opening it for writing while it is open here.
int CreateNew(const std::string& path)
{
    // Shared for deletion, so that the finished file can be moved into place while it is open.
    const HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        KeepLastError();
        return -1;
    }
    // From here the descriptor owns the handle, and closing it closes both. Only when this call
    // fails must the handle be closed directly.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), 0);
    if (fd < 0) {
        CloseHandle(file);
        errno = EMFILE;
        return -1;
    }
    _setmode(fd, _O_BINARY);
    return fd;
}

std::optional<FileInfo> Describe(int fd)
{
    struct _stat64 status {};
    if (_fstat64(fd, &status) != 0) return std::nullopt;
    return Info(status);
}

std::optional<FileInfo> DescribePath(const std::string& path)
{
    struct _stat64 status {};
    if (_wstat64(Widen(path).c_str(), &status) == 0) return Info(status);
    // The C library does not see devices such as NUL; the system tells them by their type.
    const HANDLE file = CreateFileW(Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    const DWORD type = GetFileType(file);
    CloseHandle(file);
    if (type != FILE_TYPE_CHAR && type != FILE_TYPE_PIPE) return std::nullopt;
    return FileInfo{FileKind::Stream};
}

std::optional<FileInfo> DescribeEntry(const std::string& path)
{
    // Access 0 asks for attributes alone, so a file whose contents may not be read can still be
    // described.
    const HANDLE file = OpenEntry(path, 0);
    if (file == INVALID_HANDLE_VALUE) {
        KeepLastError();
        return std::nullopt;
    }
    const FileInfo info = HandleInfo(file);
    CloseHandle(file);
    return info;
}

// The POSIX permission bits are not applied on this system; the call succeeds so that shared
// callers can go on.
bool SetPermissions(int, unsigned) { return true; }

// Takes the exclusive lock without waiting. The lock belongs to the open handle, so the descriptor
// has to stay open for as long as the lock is needed.
bool LockForWriting(int fd)
{
    OVERLAPPED where = LockedByte();
    const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) return true;
    errno = EWOULDBLOCK;
    return false;
}

// Tries a shared lock on the byte that LockForWriting holds exclusively: a refusal tells of a
// writer. A lock won by the test is given back at once. A path that cannot be opened, or is no
// regular file, counts as not locked.
bool LockedByAnother(const std::string& path)
{
    const HANDLE file = OpenEntry(path, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool locked = false;
    if (HandleInfo(file).Kind == FileKind::Regular) {
        OVERLAPPED where = LockedByte();
        locked = !LockFileEx(file, LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where);
        if (!locked) UnlockFileEx(file, 0, 1, 0, &where);
    }
    CloseHandle(file);
    return locked;
}

long ReadSome(int fd, void* buffer, std::size_t size)
{
    return Repeated([&] { return static_cast<long>(_read(fd, buffer, static_cast<unsigned>(std::min(size, MaxTransfer)))); });
}

// The size is cut to MaxTransfer, 2^30 bytes, which fits the unsigned count and the 32-bit long
// result. Writing 3 GiB thus takes at least three calls, which WriteAll makes.
long WriteSome(int fd, const void* buffer, std::size_t size)
{
    return Repeated([&] { return static_cast<long>(_write(fd, buffer, static_cast<unsigned>(std::min(size, MaxTransfer)))); });
}

bool Sync(int fd) { return _commit(fd) == 0; }

bool SyncFiles(const std::string& folder, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        // Opened for writing too, although nothing is written: the flush behind _commit needs
        // write access.
        const int fd = _wopen(Widen(folder + "/" + name).c_str(), _O_RDWR | _O_BINARY);
        if (fd < 0) return false;
        const bool synced = _commit(fd) == 0;
        // _close may change errno, so the commit's value is carried across it.
        const int error = errno;
        _close(fd);
        errno = error;
        if (!synced) return false;
    }
    return true;
}

bool Truncate(int fd, std::uint64_t size) { return _chsize_s(fd, static_cast<__int64>(size)) == 0; }

bool SeekTo(int fd, std::uint64_t offset) { return _lseeki64(fd, static_cast<__int64>(offset), SEEK_SET) >= 0; }

bool Close(int fd) { return _close(fd) == 0; }

bool Replace(const std::string& from, const std::string& to)
{
    // Without leave to copy, a move to another volume fails instead of becoming a copy that could
    // be seen half done.
    if (MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    KeepLastError();
    return false;
}

// Swapping two names in one step is not offered here, which ENOSYS tells the caller.
bool Exchange(const std::string&, const std::string&)
{
    errno = ENOSYS;
    return false;
}

// The volume's serial number and the file's index name a file whatever path led to it, so two hard
// links to one file compare equal. With entry set, a link is identified itself and not what it
// points to.
std::optional<FileIdentity> Identify(const std::string& path, bool entry)
{
    const HANDLE file = CreateFileW(Widen(path).c_str(), 0, ShareAll, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_BACKUP_SEMANTICS | (entry ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        KeepLastError();
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION data{};
    const bool known = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &data);
    CloseHandle(file);
    if (!known) return std::nullopt;
    return FileIdentity{data.dwVolumeSerialNumber, std::uint64_t{data.nFileIndexHigh} << 32 | data.nFileIndexLow};
}

bool HardLink(const std::string& from, const std::string& to)
{
    if (CreateHardLinkW(Widen(to).c_str(), Widen(from).c_str(), nullptr)) return true;
    KeepLastError();
    return false;
}

bool SetPathPermissions(const std::string&, unsigned) { return true; }

int ProcessId() { return static_cast<int>(GetCurrentProcessId()); }

bool ProcessRunning(int pid)
{
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    // A refusal still proves that the process exists; other failures count as not running.
    if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    // A process that has ended can still be opened while somebody holds a handle to it, so the
    // exit code has to decide.
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

namespace {

void (*ending_)() = nullptr;

// Returning FALSE hands the event on to the default handler, which ends the program.
BOOL WINAPI Ending(DWORD)
{
    ending_();
    return FALSE;
}

}  // namespace

void BeforeTermination(void (*ending)())
{
    // Stored before the handler is registered, because Ending calls the pointer unchecked, on a
    // thread the system starts.
    ending_ = ending;
    SetConsoleCtrlHandler(Ending, TRUE);
}

bool MakeFolder(const std::string& path)
{
    if (CreateDirectoryW(Widen(path).c_str(), nullptr)) return true;
    KeepLastError();
    return false;
}

bool Remove(const std::string& path)
{
    if (DeleteFileW(Widen(path).c_str())) return true;
    KeepLastError();
    return false;
}

#else

namespace {

// Character devices and FIFOs both count as Stream, while sockets and block devices fall to Other.
// Link turns up only through the lstat in DescribeEntry, as stat follows links.
std::optional<FileInfo> Info(const struct stat& status)
{
    FileInfo info;
    const mode_t mode = status.st_mode;
    info.Kind = S_ISREG(mode)                      ? FileKind::Regular
                : S_ISDIR(mode)                    ? FileKind::Directory
                : S_ISCHR(mode) || S_ISFIFO(mode) ? FileKind::Stream
                : S_ISLNK(mode)                    ? FileKind::Link
                                                   : FileKind::Other;
    info.Size = static_cast<std::uint64_t>(status.st_size);
    // Keeps the nine permission bits and drops the file type and the set-id bits: 0100644 becomes
    // 0644.
    info.Permissions = static_cast<unsigned>(mode & 0777);
    return info;
}

// O_CLOEXEC keeps a program started later from inheriting the descriptor. No mode is passed, so
// flags must not contain O_CREAT.
int OpenFlags(const std::string& path, int flags)
{
    return static_cast<int>(Repeated([&] { return static_cast<long>(open(path.c_str(), flags | O_CLOEXEC)); }));
}

}  // namespace

// O_NONBLOCK keeps the open of a FIFO that has no writer from waiting.
int OpenForReading(const std::string& path)
{
    return static_cast<int>(Repeated([&] { return static_cast<long>(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)); }));
}

// O_EXCL makes the call fail when the name exists, even as a dangling link. The umask cuts 0666
// down: with 022 the file gets 0644.
int CreateNew(const std::string& path)
{
    return static_cast<int>(
        Repeated([&] { return static_cast<long>(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)); }));
}

// O_APPEND puts each write at the end as it is at that moment, even when another program has
// lengthened the file since the open.
int OpenForAppending(const std::string& path, bool empty)
{
    const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (empty ? O_TRUNC : 0);
    return static_cast<int>(Repeated([&] { return static_cast<long>(open(path.c_str(), flags, 0666)); }));
}

// Left not waiting once open: WriteToStream waits for the reader, and a termination signal can
// end that wait.
int OpenStreamForWriting(const std::string& path) { return OpenFlags(path, O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK); }

// Asks for the lowest free descriptor from 3 up, so the copy cannot take the place of a standard
// stream that happens to be closed.
int DuplicateStandardOutput() { return fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3); }

std::optional<FileInfo> Describe(int fd)
{
    struct stat status {};
    if (fstat(fd, &status) != 0) return std::nullopt;
    return Info(status);
}

std::optional<FileInfo> DescribePath(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return std::nullopt;
    return Info(status);
}

std::optional<FileInfo> DescribeEntry(const std::string& path)
{
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) return std::nullopt;
    return Info(status);
}

bool SetPermissions(int fd, unsigned permissions)
{
    return Repeated([&] { return static_cast<long>(fchmod(fd, static_cast<mode_t>(permissions))); }) == 0;
}

// A flock lock belongs to the open file and goes when its last descriptor is closed, the end of
// the program included. LOCK_NB turns waiting into EWOULDBLOCK.
bool LockForWriting(int fd) { return Repeated([&] { return static_cast<long>(flock(fd, LOCK_EX | LOCK_NB)); }) == 0; }

bool LockedByAnother(const std::string& path)
{
    const int fd = OpenFlags(path, O_RDONLY | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    const auto info = Describe(fd);
    // Only EWOULDBLOCK means that somebody holds the lock; a file system that refuses locks
    // altogether gives another errno. A shared lock won by the test goes with the close below.
    const bool locked = info && info->Kind == FileKind::Regular
                        && Repeated([&] { return static_cast<long>(flock(fd, LOCK_SH | LOCK_NB)); }) != 0
                        && errno == EWOULDBLOCK;
    close(fd);
    return locked;
}

long ReadSome(int fd, void* buffer, std::size_t size)
{
    return Repeated([&] { return static_cast<long>(read(fd, buffer, std::min(size, MaxTransfer))); });
}

long WriteSome(int fd, const void* buffer, std::size_t size)
{
    return Repeated([&] { return static_cast<long>(write(fd, buffer, std::min(size, MaxTransfer))); });
}

bool Sync(int fd)
{
    // A file system without the call (EINVAL) keeps nothing in a cache that could be lost.
    return Repeated([&] { return static_cast<long>(fsync(fd)); }) == 0 || errno == EINVAL;
}

namespace {

// Syncs what the descriptor reaches and closes it, keeping the sync's errno.
bool SyncAndClose(int fd, bool (*sync)(int))
{
    const bool synced = sync(fd);
    const int error = errno;
    close(fd);
    errno = error;
    return synced;
}

}  // namespace

bool SyncFiles(const std::string& folder, const std::vector<std::string>& names)
{
#ifdef __linux__
    // One writeback and one journal commit for the lot, where a sync per file waits for a commit
    // each.
    (void)names;
    // syncfs writes out the whole file system that holds the folder, so the single names are not
    // needed. The folder's own sync follows only when that worked.
    const int fd = OpenFlags(folder, O_RDONLY | O_DIRECTORY);
    return fd >= 0 && SyncAndClose(fd, [](int dir) {
        return Repeated([&] { return static_cast<long>(syncfs(dir)); }) == 0 && Sync(dir);
    });
#else
    // The files go first and the folder last: its sync keeps the new names, without which a crash
    // could lose entries whose contents had reached the disk.
    for (const std::string& name : names) {
        const int fd = OpenFlags(folder + "/" + name, O_RDONLY | O_NOFOLLOW);
        if (fd < 0 || !SyncAndClose(fd, Sync)) return false;
    }
    const int fd = OpenFlags(folder, O_RDONLY | O_DIRECTORY);
    return fd >= 0 && SyncAndClose(fd, Sync);
#endif
}

bool Truncate(int fd, std::uint64_t size)
{
    return Repeated([&] { return static_cast<long>(ftruncate(fd, static_cast<off_t>(size))); }) == 0;
}

bool SeekTo(int fd, std::uint64_t offset) { return lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0; }

// A descriptor is gone after close even when it reports an error; the error is the write's.
bool Close(int fd) { return close(fd) == 0 || errno == EINTR; }

// rename swaps the file in with one step, so other programs find the old file or the new one under
// the name. Both paths must lie on one file system.
bool Replace(const std::string& from, const std::string& to) { return rename(from.c_str(), to.c_str()) == 0; }

bool Exchange(const std::string& a, const std::string& b)
{
#ifdef RENAME_EXCHANGE
    // Both names must exist already, since each takes the other's place.
    return renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
#else
    (void)a;
    (void)b;
    errno = ENOSYS;
    return false;
#endif
}

// Fails when the new name is taken instead of replacing it, unlike Replace.
bool HardLink(const std::string& from, const std::string& to) { return link(from.c_str(), to.c_str()) == 0; }

bool SetPathPermissions(const std::string& path, unsigned permissions)
{
    return chmod(path.c_str(), static_cast<mode_t>(permissions)) == 0;
}

int ProcessId() { return static_cast<int>(getpid()); }

// A process of another user is running too (EPERM).
bool ProcessRunning(int pid) { return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

void BeforeTermination(void (*ending)())
{
#ifdef __EMSCRIPTEN__
    (void)ending;
#else
    // Blocked here, before any other thread, the signals reach only the thread that waits for them.
    sigset_t signals;
    // Threads started later inherit this mask, so the call has to come before they exist.
    sigemptyset(&signals);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // sigwait takes the signal as an ordinary call, so ending runs outside a signal handler and is
    // not held to what a handler may do.
    std::thread([signals, ending] {
        int signal = 0;
        if (sigwait(&signals, &signal) != 0) return;
        ending();
        // With the default action back and the signal unblocked in this thread, raise ends the
        // program by the signal itself, and its parent sees that cause.
        std::signal(signal, SIG_DFL);
        pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
        raise(signal);
    }).detach();
#endif
}

bool MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0777) == 0; }

std::optional<FileIdentity> Identify(const std::string& path, bool entry)
{
    struct stat status {};
    if ((entry ? lstat(path.c_str(), &status) : stat(path.c_str(), &status)) != 0) return std::nullopt;
    // An inode number is unique only within its device, so the two are compared together.
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

bool Remove(const std::string& path) { return unlink(path.c_str()) == 0; }

#endif

// Returns 0 or an errno value. A write may take only a part, and the loop goes on behind it: of 10
// bytes, a first write of 4 leaves 6 from offset 4. Size 0 writes nothing and succeeds.
int WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t done = 0;
    while (done < size) {
        const long wrote = WriteSome(fd, bytes + done, size - done);
        // A write that takes nothing sets no errno, so it is reported as a full disk; going on
        // could loop for ever.
        if (wrote <= 0) return wrote < 0 ? errno : ENOSPC;
        done += static_cast<std::size_t>(wrote);
    }
    return 0;
}

// u8string gives UTF-8 on both systems, where string() would use the narrow code page on Windows.
// Its char8_t units are copied into plain chars.
std::string Utf8Path(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The char8_t string tells the path that the bytes are UTF-8; on Windows plain chars would be read
// in the system's code page.
std::filesystem::path PathFromUtf8(std::string_view utf8) { return std::u8string(utf8.begin(), utf8.end()); }

// The names must be relative: appending an absolute one drops what came before, so "a" and then
// "/b" give "/b".
std::string PathBelow(const std::string& folder, std::initializer_list<std::string_view> names)
{
    std::filesystem::path path = PathFromUtf8(folder);
    for (const std::string_view name : names) path /= PathFromUtf8(name);
    return Utf8Path(path);
}

namespace {

// Made absolute first: a relative name none of whose parts is there yet would otherwise stay as
// written, so that "a.png" and "./a.png" differed.
std::optional<std::filesystem::path> Canonical(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    // Resolves links in the part of the path that exists and only tidies the rest, so an output
    // not made yet gets a name too.
    if (!error) full = std::filesystem::weakly_canonical(full, error);
    if (error) return std::nullopt;
    return full;
}

}  // namespace

// Follows a link in the last part as well, where ReplacedName keeps it.
std::optional<std::filesystem::path> FullName(const std::string& path) { return Canonical(PathFromUtf8(path)); }

// Gives the name that a rename to this path would take over. Links in the folder are resolved but
// the last part is kept, since rename replaces a link itself: with "out" a link to "data",
// "out/a.png" ends in "data/a.png".
std::optional<std::filesystem::path> ReplacedName(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(PathFromUtf8(path), error);
    if (error) return std::nullopt;
    const std::filesystem::path last = absolute.filename();
    // "dir/", "dir/." and "dir/.." name a folder, not an entry of it.
    if (last.empty() || last == "." || last == "..") return Canonical(absolute);
    const auto folder = Canonical(absolute.parent_path());
    if (!folder) return std::nullopt;
    return *folder / last;
}

bool NameTheSameOutput(const std::string& a, const std::string& b)
{
    // Streams are ruled out first: two outputs sent to one device, such as /dev/null, do not
    // replace each other.
    for (const std::string* path : {&a, &b})
        if (const auto entry = DescribeEntry(*path); entry && entry->Kind == FileKind::Stream) return false;
    // Identities catch what comparing names can miss, such as two hard links to one file.
    const auto first = Identify(a, true), second = Identify(b, true);
    if (first && second && *first == *second) return true;
    // One or both not there yet: the same file once made when the names it would take are one.
    const auto nameFirst = ReplacedName(a), nameSecond = ReplacedName(b);
    // A name that cannot be worked out counts as different.
    return nameFirst && nameSecond && *nameFirst == *nameSecond;
}

// Copied into a string at once, since a later strerror call may overwrite the buffer.
std::string ErrorText(int error) { return std::strerror(error); }

}  // namespace platform::native
