#include "layers/include_rules.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace layers {

namespace {

// The C++20 standard library's headers, the C ones by their <cxxx> names.
constexpr std::string_view StandardHeaders[] = {
    "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype", "cerrno", "cfenv",
    "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale", "cmath", "codecvt", "compare", "complex",
    "concepts", "condition_variable", "coroutine", "csetjmp", "csignal", "cstdarg", "cstddef", "cstdint", "cstdio",
    "cstdlib", "cstring", "ctime", "cuchar", "cwchar", "cwctype", "deque", "exception", "execution", "filesystem",
    "format", "forward_list", "fstream", "functional", "future", "initializer_list", "iomanip", "ios", "iosfwd",
    "iostream", "istream", "iterator", "latch", "limits", "list", "locale", "map", "memory", "memory_resource",
    "mutex", "new", "numbers", "numeric", "optional", "ostream", "queue", "random", "ranges", "ratio", "regex",
    "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location", "span", "sstream", "stack",
    "stdexcept", "stop_token", "streambuf", "string", "string_view", "syncstream", "system_error", "thread", "tuple",
    "type_traits", "typeindex", "typeinfo", "unordered_map", "unordered_set", "utility", "valarray", "variant",
    "vector", "version",
};

constexpr std::string_view GameFolders[] = {"game/", "chara/", "shots/", "input/"};

// Which game folder uses which, each use a folder or one header. The form (game/) holds the hero,
// the shots and the pad, so it uses their folders. The hero stands on the form's blocks and places
// its hit box as the shots do; the shots are sized and told apart by the form's numbers. Neither
// uses the form itself (game/Unit1.h), and the pad reads only the platform.
struct GameUse {
    std::string_view Folder;
    std::string_view Uses;
};
constexpr GameUse GameUses[] = {
    {"game/", "game/"},
    {"game/", "chara/"},
    {"game/", "shots/"},
    {"game/", "input/"},
    {"chara/", "chara/"},
    {"chara/", "game/BlockUnit.h"},
    {"chara/", "game/HitBox.h"},
    {"chara/", "game/Numbers.h"},
    {"shots/", "shots/"},
    {"shots/", "game/HitBox.h"},
    {"shots/", "game/Numbers.h"},
    {"input/", "input/"},
};
constexpr std::string_view BackendsFolder = "platform/backends/";

// The part of the toolbox beneath the platform, which the platform's messages and picture files use.
constexpr std::string_view PlainToolbox[] = {"toolbox/text/", "toolbox/checksum/"};

// What the program's main may use besides the game: its command line and the recorder.
constexpr std::string_view ProgramMain = "game/Project1.cpp";
constexpr std::string_view ProgramFolders[] = {"program/", "replay/"};
// The role headers of the program around the game, which the rest of the game never includes:
// the desktop platform and the layer the program puts over the window.
constexpr std::string_view ProgramRoleHeaders[] = {"platform/desktop.h", "platform/program_layer.h"};

bool Contains(std::span<const std::string_view> list, std::string_view name)
{
    return std::ranges::find(list, name) != list.end();
}

bool UnderAny(std::span<const std::string_view> folders, std::string_view path)
{
    return std::ranges::any_of(folders, [&](std::string_view folder) { return path.starts_with(folder); });
}

// The backend whose folder holds path ("sdl" for "platform/backends/sdl/..."), or empty.
std::string_view BackendOf(std::string_view path)
{
    if (!path.starts_with(BackendsFolder)) return {};
    path.remove_prefix(BackendsFolder.size());
    const std::size_t slash = path.find('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

// The role headers, which the game may include: the headers at the platform's root. Beneath it
// sit what the roles are made of and the backends.
bool IsRoleHeader(std::string_view path)
{
    constexpr std::string_view platform = "platform/";
    return path.starts_with(platform) && path.ends_with(".h") && path.find('/', platform.size()) == std::string_view::npos;
}

// A use names a folder (ending in '/') or one header.
bool GameUsesHeader(std::string_view file, std::string_view header)
{
    return std::ranges::any_of(GameUses, [&](const GameUse& use) {
        const bool covers = use.Uses.ends_with('/') ? header.starts_with(use.Uses) : header == use.Uses;
        return file.starts_with(use.Folder) && covers;
    });
}

std::optional<std::string> GameRefusal(const std::string& file, const Include& include)
{
    if (include.Angled) {
        if (Contains(StandardHeaders, include.Name)) return {};
        return "the game includes only the standard library, not <" + include.Name + ">";
    }
    if (file == ProgramMain && (UnderAny(ProgramFolders, include.Name) || Contains(ProgramRoleHeaders, include.Name)))
        return {};
    if (Contains(ProgramRoleHeaders, include.Name))
        return "only the program's main reaches the program's own role header \"" + include.Name + "\"";
    if (IsRoleHeader(include.Name)) return {};
    if (UnderAny(GameFolders, include.Name)) {
        if (GameUsesHeader(file, include.Name)) return {};
        return "this game folder does not use \"" + include.Name + "\" (see GameUses)";
    }
    return "the game includes only its own folders and the platform's role headers, not \"" + include.Name + "\"";
}

std::optional<std::string> PlatformRefusal(const std::string& file, const Include& include)
{
    // Angled names are the system's and the libraries' own headers, which the platform exists for.
    if (include.Angled) return {};
    const std::string_view backend = BackendOf(file);
    const std::string_view included = BackendOf(include.Name);
    if (include.Name.starts_with("platform/") && included.empty()) return {};
    if (UnderAny(PlainToolbox, include.Name)) return {};
    if (!included.empty()) {
        if (backend.empty()) return "the common layer includes no backend: \"" + include.Name + "\"";
        if (included == backend) return {};
        return "a backend includes no other backend: \"" + include.Name + "\"";
    }
    return "the platform includes only platform/, not \"" + include.Name + "\"";
}

// The toolbox's plain part stands on the standard library alone; the rest of it on the platform
// (its common layer, never a backend) and the plain part.
std::optional<std::string> ToolboxRefusal(const std::string& file, const Include& include)
{
    if (UnderAny(PlainToolbox, file)) {
        if (include.Angled ? Contains(StandardHeaders, include.Name) : UnderAny(PlainToolbox, include.Name)) return {};
        return "the toolbox's text and checksums include only the standard library and each other, not " +
               std::string(include.Angled ? "<" + include.Name + ">" : "\"" + include.Name + "\"");
    }
    if (include.Angled || include.Name.starts_with("toolbox/")) return {};
    if (include.Name.starts_with("platform/") && BackendOf(include.Name).empty()) return {};
    return "the toolbox includes only itself and the platform's common layer, not \"" + include.Name + "\"";
}

// The sound reads the game's state after each frame, as the replay does, and the game never
// reaches it: it stands on the standard library, the game's folders and the role headers.
std::optional<std::string> SoundRefusal(const Include& include)
{
    if (include.Angled) {
        if (Contains(StandardHeaders, include.Name)) return {};
        return "the sound includes only the standard library, not <" + include.Name + ">";
    }
    if (include.Name.starts_with("sound/") || UnderAny(GameFolders, include.Name) || IsRoleHeader(include.Name))
        return {};
    return "the sound includes only itself, the game and the platform's role headers, not \"" + include.Name + "\"";
}

}  // namespace

std::optional<std::string> Refusal(const std::string& file, const Include& include)
{
    if (UnderAny(GameFolders, file)) return GameRefusal(file, include);
    if (file.starts_with("platform/")) return PlatformRefusal(file, include);
    if (file.starts_with("toolbox/")) return ToolboxRefusal(file, include);
    if (file.starts_with("sound/")) return SoundRefusal(include);
    return {};
}

}  // namespace layers
