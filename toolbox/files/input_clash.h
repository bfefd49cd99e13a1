#pragma once

#include <optional>
#include <string>
#include <vector>

namespace toolbox {

// A file or folder a program reads or writes, with how its messages name it.
struct FileRole {
    std::string Role;  // "--trace", "the script"
    std::string Path;  // "-" (the standard input or output) and "" are never compared
    bool Folder = false;  // everything in it is written (an output) or read (an input)
};

struct Clash {
    FileRole Output;
    FileRole Input;
};

// The first output that would replace an input or something in an input folder, or hold an input
// in the folder it replaces: one file by any name (another path, "..", a link to the input, a
// hard link) or one name. An output that is itself a device or a FIFO, written in place, replaces
// nothing; an output that is a link replaces the link, not the file it leads to.
std::optional<Clash> FindClash(const std::vector<FileRole>& outputs, const std::vector<FileRole>& inputs);

// "--trace 's.txt' would replace the script 's.txt'" ("would write into" an input folder), each
// name quoted short (QuotedText).
std::string ClashText(const Clash& clash);

}  // namespace toolbox
