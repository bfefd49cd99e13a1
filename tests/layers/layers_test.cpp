/*
 * Tests layers::Refusal on a table of made-up pairs, then puts the real source tree to it. The
 * table needs no files on disk, as the rules look only at the path and the include's name. The
 * walk over the tree turns each source file into a relative path and a list of includes, and
 * reports the refusals it gets back. Since a walk that finds nothing would also find nothing
 * wrong, the tests that read the disk end by requiring a minimum count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "layers/include_rules.h"
#include "support/cases.h"

namespace {

namespace fs = std::filesystem;

// File is written as Refusal expects it, relative to the source folder with '/' separators.
// Include's name stands without its quotes or brackets, and the flag after it tells which of the
// two it had.
struct RuleCase {
    const char* Name;
    const char* File;
    layers::Include Include;
    // True when Refusal returns nothing. The wording of a refusal is not compared, so messages can
    // change freely.
    bool Allowed;
};

class IncludeRule : public testing::TestWithParam<RuleCase> {};

TEST_P(IncludeRule, AllowsOrRefuses)
{
    const RuleCase& c = GetParam();
    EXPECT_EQ(!layers::Refusal(c.File, c.Include).has_value(), c.Allowed) << c.File << " includes " << c.Include.Name;
}

// Several rows come in pairs that differ in one thing, to pin down where a rule ends.
// "platform/desktop.h" is allowed from game/Project1.cpp, which matches ProgramMain exactly, and
// refused from game/Unit1.cpp. Likewise chara/ may use game/BlockUnit.h, which GameUses lists as a
// single header, but not game/Unit1.h, which no chara/ entry covers.
const RuleCase RuleCases[] = {
    {"GameStandardLibrary", "game/Unit1.cpp", {"filesystem", true}, true},
    {"HeroOnTheBlocks", "chara/CharaUnit.cpp", {"game/BlockUnit.h", false}, true},
    {"HeroNotTheForm", "chara/CharaUnit.h", {"game/Unit1.h", false}, false},
    {"ShotsOnTheNumbers", "shots/ShotTable.h", {"game/Numbers.h", false}, true},
    {"ShotsNotTheHero", "shots/GunUnit.cpp", {"chara/CharaUnit.h", false}, false},
    {"ShotsNotTheStage", "shots/GunUnit.cpp", {"game/StageUnit.h", false}, false},
    {"FormHoldsTheHero", "game/Unit1.h", {"chara/CharaUnit.h", false}, true},
    {"FormHoldsThePad", "game/Unit1.h", {"input/JoyUnit.h", false}, true},
    {"PadNotTheForm", "input/JoyUnit.cpp", {"game/Numbers.h", false}, false},
    {"PadNotTheShots", "input/Ddidex.cpp", {"shots/GunUnit.h", false}, false},
    {"FolderOwnHeaders", "input/JoyUnit.cpp", {"input/Ddidex.h", false}, true},
    {"GameRoleHeader", "input/Ddidex.h", {"platform/dinput.h", false}, true},
    {"GameLibraryHeader", "game/Unit1.cpp", {"SDL.h", true}, false},
    {"GameSystemHeader", "input/Ddidex.cpp", {"windows.h", true}, false},
    {"GamePlatformInternals", "shots/GunUnit.cpp", {"platform/pictures/picture_file.h", false}, false},
    {"GameFilesRole", "game/Project1.cpp", {"platform/file_error.h", false}, true},
    {"GamePathsToTheSystem", "input/Ddidex.cpp", {"platform/native_file.h", false}, true},
    {"GameMessageLayout", "game/Unit1.cpp", {"platform/messages/message_text.h", false}, false},
    {"GameErrorReport", "game/Project1.cpp", {"platform/messages/error_report.h", false}, false},
    {"GameBackend", "game/Unit1.cpp", {"platform/backends/headless/headless.h", false}, false},
    {"GameTools", "game/Unit1Play.cpp", {"tools/tavrin-replay/replay_session.h", false}, false},
    {"ProgramMainCommandLine", "game/Project1.cpp", {"program/options.h", false}, true},
    {"ProgramMainRecorder", "game/Project1.cpp", {"replay/trace.h", false}, true},
    {"OtherGameCommandLine", "game/Unit1.cpp", {"program/options.h", false}, false},
    {"ProgramMainDesktop", "game/Project1.cpp", {"platform/desktop.h", false}, true},
    {"GameNotTheDesktop", "game/Unit1.cpp", {"platform/desktop.h", false}, false},
    {"GameNotTheProgramLayer", "input/Ddidex.cpp", {"platform/program_layer.h", false}, false},
    {"CommonLayerCommon", "platform/pictures/display.cpp", {"platform/pictures/picture_file.h", false}, true},
    {"CommonLayerLibrary", "platform/pictures/picture_file.cpp", {"stb_image.h", true}, true},
    {"CommonLayerBackend", "platform/pictures/display.cpp", {"platform/backends/sdl/sdl_window.h", false}, false},
    {"CommonLayerGame", "platform/application/app.cpp", {"game/Unit1.h", false}, false},
    {"BackendCommon", "platform/backends/sdl/sdl_app.cpp", {"platform/messages/error_report.h", false}, true},
    {"BackendItsOwn", "platform/backends/win32/win32_app.cpp", {"platform/backends/win32/win32_text.h", false}, true},
    {"BackendSystem", "platform/backends/win32/win32_app.cpp", {"windows.h", true}, true},
    {"BackendOtherBackend", "platform/backends/web/web_platform.cpp", {"platform/backends/headless/headless.h", false}, false},
    {"BackendGame", "platform/backends/headless/headless.cpp", {"chara/CharaUnit.h", false}, false},
    {"GameNotTheToolbox", "game/Project1.cpp", {"toolbox/command_line/command_line.h", false}, false},
    {"GameNotTheToolboxText", "input/Ddidex.cpp", {"toolbox/text/escaped_text.h", false}, false},
    {"PlatformPlainToolbox", "platform/pictures/png_check.cpp", {"toolbox/checksum/checksum.h", false}, true},
    {"PlatformNotTheOutputFiles", "platform/files/whole_file.cpp", {"toolbox/files/output_file.h", false}, false},
    {"PlainToolboxNotThePlatform", "toolbox/text/escaped_text.cpp", {"platform/error.h", false}, false},
    {"PlainToolboxStandardLibrary", "toolbox/checksum/checksum.cpp", {"array", true}, true},
    {"ToolboxOnThePlatform", "toolbox/files/output_file.cpp", {"platform/native_file.h", false}, true},
    {"ToolboxNotABackend", "toolbox/files/output_file.cpp", {"platform/backends/sdl/sdl_app.h", false}, false},
    {"ToolboxNotTheGame", "toolbox/command_line/command_options.cpp", {"game/Unit1.h", false}, false},
    {"ToolsTheToolbox", "tools/piclist/commands.cpp", {"toolbox/files/output_file.h", false}, true},
    {"SoundReadsTheForm", "sound/cue_watcher.cpp", {"game/Unit1.h", false}, true},
    {"SoundReadsTheHero", "sound/cue_watcher.h", {"chara/CharaUnit.h", false}, true},
    {"SoundStandardLibrary", "sound/mixer.h", {"mutex", true}, true},
    {"SoundNotALibrary", "sound/mixer.cpp", {"SDL.h", true}, false},
    {"SoundNotABackend", "sound/mixer.cpp", {"platform/backends/sdl/sdl_app.h", false}, false},
    {"SoundNotTheReplay", "sound/cue_log.cpp", {"replay/trace.h", false}, false},
    {"SoundNotTheToolbox", "sound/cue_log.cpp", {"toolbox/text/utf8.h", false}, false},
    {"GameNotTheSound", "game/Unit1Play.cpp", {"sound/cue_watcher.h", false}, false},
    {"ToolsAnything", "tools/tavrin-replay/replay_session.h", {"platform/backends/headless/headless.h", false}, true},
};

// Each row runs as a test of its own, so one broken rule does not hide the result of the others.
INSTANTIATE_TEST_SUITE_P(Layers, IncludeRule, testing::ValuesIn(RuleCases),
                         CaseName());

// The #include lines of a file: "#", blanks, "include", blanks, then <name> or "name".
std::vector<layers::Include> IncludesOf(const fs::path& file)
{
    std::vector<layers::Include> includes;
    // A file that cannot be opened yields no lines and so an empty list, not an error. The text is
    // read without preprocessing: an include inside an #if branch counts on whichever platform the
    // test is built.
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        // A view into line, valid only until the next getline; the names kept below are therefore
        // copied into strings.
        std::string_view rest(line);
        // With only blanks left, find_first_not_of returns npos. The min turns that into the whole
        // remaining length, as removing more than the view holds is undefined.
        const auto skipBlanks = [&] { rest.remove_prefix(std::min(rest.find_first_not_of(" \t"), rest.size())); };
        skipBlanks();
        if (!rest.starts_with('#')) continue;
        rest.remove_prefix(1);
        skipBlanks();
        if (!rest.starts_with("include")) continue;
        rest.remove_prefix(std::string_view("include").size());
        skipBlanks();
        // Passes over an include whose name comes from a macro, and longer words such as
        // include_next, where "_next" is what remains here.
        if (rest.empty() || (rest.front() != '<' && rest.front() != '"')) continue;
        const bool angled = rest.front() == '<';
        // The search starts at 1 because an opening quote is the same character as the closing
        // one. For "game/Unit1.h" in quotes the closing quote is at 13, so the name is the 12
        // characters from 1.
        const std::size_t end = rest.find(angled ? '>' : '"', 1);
        if (end != std::string_view::npos) includes.push_back({std::string(rest.substr(1, end - 1)), angled});
    }
    return includes;
}

// Every source file of the game, the platform and the sound, against the rules above.
TEST(Layers, EverySourceFileIncludesOnlyWhatItsLayerMay)
{
    const fs::path root = TAVRIN_SOURCE_DIR;
    int files = 0;
    int includes = 0;
    // Refusal answers nothing for a folder without rules, such as tools/, so listing one here
    // would check nothing. A missing folder makes the iterator throw, which fails the test.
    for (const char* folder : {"game", "chara", "shots", "input", "platform", "sound"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            // The rules compare prefixes such as "game/", so the path must start at the root and
            // use '/' on Windows too. An absolute path would match no rule and every include in it
            // would pass.
            const std::string file = fs::relative(entry.path(), root).generic_string();
            ++files;
            for (const layers::Include& include : IncludesOf(entry.path())) {
                ++includes;
                // A failure added this way does not end the test, so one run lists all the refused
                // includes.
                if (const auto refusal = layers::Refusal(file, include)) ADD_FAILURE() << file << ": " << *refusal;
            }
        }
    }
    EXPECT_GT(files, 50) << "the source folders were not found under " << root.string();
    // Catches a scanner that stops recognising the lines: 60 files, for instance, need at least
    // 121 includes.
    EXPECT_GT(includes, 2 * files) << "the #include lines were not read";
}

// The platform's root holds the role headers only: what they are made of sits in the role
// folders beneath it, so the tree itself says what the game may include.
TEST(Layers, PlatformRootHoldsOnlyHeaders)
{
    // IsRoleHeader accepts any .h directly under platform/, so a file placed here becomes open to
    // the game. The iterator does not descend, and the role folders themselves are skipped as not
    // being regular files.
    int headers = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(TAVRIN_SOURCE_DIR) / "platform")) {
        if (!entry.is_regular_file()) continue;
        EXPECT_EQ(entry.path().extension(), ".h") << entry.path().filename().string() << " sits at the platform's root";
        ++headers;
    }
    EXPECT_GT(headers, 5) << "the platform's root was not found";
}

}  // namespace
