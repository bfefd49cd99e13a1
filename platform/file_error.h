#pragma once

#include <string>

#include "platform/error.h"

namespace platform {

// What went wrong with a file.
enum class FileProblem {
    NotFound,
    ParentNotFolder,  // a folder on the way is a file (the detail names it)
    Directory,
    NotRegular,  // a device, a FIFO, a socket
    TooLarge,    // the detail is the limit in bytes
    Empty,
    Open,
    Read,
    Create,  // the temporary file beside the output
    MakeFolder,  // the detail is the system's reason
    Write,
    Replace,
    InUse,     // another running program is writing it
    NoReader,  // a FIFO nothing reads from
    Abandoned,  // a termination signal came while a stream's reader was waited for
    ForeignFiles,  // a folder to replace holds files this program did not write (the detail names one)
    OutOfMemory,
};

// A file that cannot be read or written. what() is "<path>: <reason>", the reason in Japanese;
// the parts are there for messages of another form.
class FileError : public Error {
public:
    // systemError is the errno value behind the problem, 0 when there is none.
    FileError(std::string path, FileProblem problem, int systemError = 0, std::string detail = {});

    const std::string& Path() const { return path_; }
    FileProblem Problem() const { return problem_; }
    int SystemError() const { return systemError_; }
    // What is wrong, without the path.
    std::string Reason() const;
    std::string EnglishReason() const;

private:
    std::string path_;
    FileProblem problem_;
    int systemError_;
    std::string detail_;
};

}  // namespace platform
