/*
 * Looks beside a target for old files or folders that an interrupted run kept aside. Each name
 * with the target's temporary prefix is parsed for its process number; if that process is gone,
 * the entry is either removed as a mere second name of the target or reported as its old version.
 * Nothing is returned: the findings go to standard error.
 */
#include "toolbox/files/kept_files.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/native_file.h"
#include "toolbox/files/temporary_name.h"
#include "toolbox/text/escaped_text.h"

namespace toolbox {
namespace {

// The process that kept it, from the end of its name: "<program>-<pid>.<tag>.kept".
std::optional<int> KeptBy(std::string_view rest)
{
    constexpr std::string_view End = ".kept";
    if (!rest.ends_with(End)) return std::nullopt;
    rest.remove_suffix(End.size());
    const std::size_t dot = rest.find('.');
    // The tag runs from the first dot to the suffix and must have the exact length, which makes it
    // unlikely that a user's own file is taken for a kept one.
    if (dot == std::string_view::npos || rest.size() - dot - 1 != TemporaryTagLength) return std::nullopt;
    const std::string_view tag = rest.substr(dot + 1);
    if (!std::all_of(tag.begin(), tag.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
        return std::nullopt;
    const std::string_view owner = rest.substr(0, dot);
    // The last dash is used because the program's name may hold dashes itself: "tavrin-replay-41"
    // gives 41.
    const std::size_t dash = owner.rfind('-');
    if (dash == std::string_view::npos || dash == 0) return std::nullopt;
    int pid = 0;
    const char* digits = owner.data() + dash + 1;
    const auto [stop, error] = std::from_chars(digits, owner.data() + owner.size(), pid);
    if (error != std::errc{} || stop == digits || stop != owner.data() + owner.size()) return std::nullopt;
    return pid;
}

void Tell(const std::string& line) { std::fprintf(stderr, "%s: %s\n", TemporaryProgram().c_str(), line.c_str()); }

// One kept file or folder told, and removed where it is only a second name of the target's file.
void Answer(const std::string& kept, const std::string& keptName, const std::string& path)
{
    const std::string shownKept = "'" + QuotedPath(keptName) + "'";
    const std::string shownTarget = "'" + QuotedPath(path) + "'";
    const auto target = platform::native::Identify(path, true);
    const auto old = platform::native::Identify(kept, true);
    // Both names must be identified and lead to the same file before one is deleted; the contents
    // then remain under the target's name.
    if (target && old && *target == *old && platform::native::Remove(kept)) {
        Tell("removed " + shownKept + ", a second name of " + shownTarget + " left by a run that was cut short");
        return;
    }
    Tell(shownKept + " is the old " + shownTarget + ", kept aside by a run that was cut short: remove it, or move it back over "
         + shownTarget + " to undo that run");
}

}  // namespace

void FindKeptFiles(const std::string& path)
{
    ForEachNameStartingWith(TemporaryPrefix(path), [&](const auto& entry, const std::string& name, std::string_view rest) {
        const auto pid = KeptBy(rest);
        // A process still running may yet need its kept file to put the target back, so that one
        // is passed over in silence.
        if (pid && !platform::native::ProcessRunning(*pid)) Answer(platform::native::Utf8Path(entry.path()), name, path);
    });
}

}  // namespace toolbox
