/*
 * Appends one text to a file by open, write and close, throwing a FileError that carries the errno
 * value of whichever step fails.
 */
#include "platform/append_file.h"

#include <cerrno>

#include "platform/file_error.h"
#include "platform/native_file.h"

namespace platform {

void AppendToFile(const std::string& path, std::string_view text, bool startAfresh)
{
    const int fd = native::OpenForAppending(path, startAfresh);
    if (fd < 0) throw FileError(path, FileProblem::Open, errno);
    if (const int error = native::WriteAll(fd, text.data(), text.size())) {
        native::Close(fd);
        throw FileError(path, FileProblem::Write, error);
    }
    // A delayed write failure can surface only here.
    if (!native::Close(fd)) throw FileError(path, FileProblem::Write, errno);
}

}  // namespace platform
