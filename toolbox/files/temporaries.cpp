// Removing a program's unfinished outputs on a termination signal, and what a killed run of it
// left; which are removed when is in docs/output-files.md ("One file", temporaries cleaned).
#include "toolbox/files/temporaries.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/native_file.h"
#include "toolbox/files/temporary_name.h"

namespace toolbox {
namespace {

std::string& Program()
{
    static std::string program = "tavrin";
    return program;
}

struct Tracked {
    std::mutex Lock;
    std::vector<std::pair<std::string, bool>> Paths;
};

Tracked& Temporaries()
{
    // Never destroyed: a signal may come while the program's statics are going.
    static Tracked* tracked = new Tracked;
    return *tracked;
}

// The frames' folder may still be written by the encoding threads while it is removed, and a
// file made during the walk leaves it not empty: the walk is made again until the folder is gone.
constexpr int FolderRemovalAttempts = 100;

void RemovePath(const std::string& path, bool folder)
{
    if (!folder) {
        platform::native::Remove(path);
        return;
    }
    const std::filesystem::path where = platform::native::PathFromUtf8(path);
    for (int attempt = 0; attempt < FolderRemovalAttempts; ++attempt) {
        std::error_code fault;
        std::filesystem::remove_all(where, fault);
        if (!std::filesystem::exists(std::filesystem::symlink_status(where, fault))) return;
    }
}

// Holds the lock to the end: nothing is tracked again while the program ends.
void RemoveAllTracked()
{
    Tracked& tracked = Temporaries();
    tracked.Lock.lock();
    for (const auto& [path, folder] : tracked.Paths) RemovePath(path, folder);
    tracked.Paths.clear();
}

}  // namespace

const std::string& TemporaryProgram() { return Program(); }

void RemoveTemporariesOnTermination(const char* program)
{
    Program() = program;
    platform::native::BeforeTermination(RemoveAllTracked);
}

bool MakeTemporary(const std::string& path, bool folder, const std::function<bool()>& make)
{
    Tracked& tracked = Temporaries();
    const std::lock_guard<std::mutex> hold(tracked.Lock);
    if (!make()) return false;
    tracked.Paths.emplace_back(path, folder);
    return true;
}

void ForgetTemporary(const std::string& path)
{
    Tracked& tracked = Temporaries();
    const std::lock_guard<std::mutex> hold(tracked.Lock);
    std::erase_if(tracked.Paths, [&](const auto& entry) { return entry.first == path; });
}

void RemoveStaleTemporaries(const std::string& path)
{
    ForEachNameStartingWith(TemporaryStart(path), [](const auto& entry, const std::string& name, std::string_view rest) {
        if (!name.ends_with(".tmp")) return;
        int pid = 0;
        const auto [stop, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        if (error != std::errc{} || stop == rest.data() || *stop != '.' || platform::native::ProcessRunning(pid)) return;
        std::error_code kind;
        RemovePath(platform::native::Utf8Path(entry.path()), entry.symlink_status(kind).type() == std::filesystem::file_type::directory);
    });
}

}  // namespace toolbox
