// Refusing an output that names an input, by any of the names the two may have; which names
// count is in docs/output-files.md ("Inputs are never outputs").
#include "toolbox/files/input_clash.h"

#include <algorithm>
#include <filesystem>

#include "platform/native_file.h"
#include "toolbox/text/escaped_text.h"

namespace toolbox {
namespace {

using platform::native::FileKind;

bool Compared(const FileRole& file) { return !file.Path.empty() && file.Path != "-"; }

// The name is the folder's or one of the names beneath it.
bool Within(const std::optional<std::filesystem::path>& name, const std::optional<std::filesystem::path>& folder)
{
    if (!name || !folder) return false;
    const auto [stop, unused] = std::mismatch(folder->begin(), folder->end(), name->begin(), name->end());
    // "a/b/" ends in an empty part, which matches whatever follows it.
    return stop == folder->end() || (std::next(stop) == folder->end() && stop->empty());
}

bool Replaces(const FileRole& output, const FileRole& input)
{
    const auto entry = platform::native::DescribeEntry(output.Path);
    if (entry && entry->Kind == FileKind::Stream) return false;
    const auto written = platform::native::Identify(output.Path, true), read = platform::native::Identify(input.Path, false);
    if (written && read && *written == *read) return true;
    const auto replaced = platform::native::ReplacedName(output.Path);
    if (!replaced) return false;
    // The input by its own name and by the file its links lead to.
    for (const auto& name : {platform::native::ReplacedName(input.Path), platform::native::FullName(input.Path)}) {
        if (name && *name == *replaced) return true;
        if (output.Folder && Within(name, replaced)) return true;
        if (input.Folder && Within(replaced, name)) return true;
    }
    return false;
}

}  // namespace

std::optional<Clash> FindClash(const std::vector<FileRole>& outputs, const std::vector<FileRole>& inputs)
{
    for (const FileRole& output : outputs)
        for (const FileRole& input : inputs)
            if (Compared(output) && Compared(input) && Replaces(output, input)) return Clash{output, input};
    return std::nullopt;
}

std::string ClashText(const Clash& clash)
{
    return clash.Output.Role + " '" + QuotedPath(clash.Output.Path) + (clash.Input.Folder ? "' would write into " : "' would replace ") + clash.Input.Role + " '"
           + QuotedPath(clash.Input.Path) + "'";
}

}  // namespace toolbox
