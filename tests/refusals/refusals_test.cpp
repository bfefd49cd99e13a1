#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/cases.h"
#include "support/sanitizer.h"

// What each program refuses when a careless command or a hostile file would lose data or cost
// without a bound: the status, the one line on standard error, and every planted file as it was.
namespace {

namespace fs = std::filesystem;

struct Planted {
    const char* Path;
    std::string Bytes;
    const char* LinkTo = nullptr;  // a link to that name instead of a file
};

struct RefusedCase {
    const char* Name;
    std::vector<Planted> Files;
    // A shell command run in the case's folder; $T, $R and $P are tavrin, tavrin-replay and piclist.
    const char* Command;
    int Status;
    const char* Says;  // a piece of the one line on standard error
    std::size_t Longest = 400;  // the line's bytes at most
};

std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

const std::string Script = "3 right\n2 x\n";
const std::string Manifest = "picture tiles tiles.png 16x16 transparent=none\n";

class Refuses : public testing::TestWithParam<RefusedCase> {
protected:
    void SetUp() override
    {
        dir_ = fs::path(TAVRIN_BINARY_DIR) / "refusals-test" / TestName(GetParam().Name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_P(Refuses, WithOneLineAndEveryFileAsItWas)
{
    const RefusedCase& c = GetParam();
#if defined(TAVRIN_ADDRESS_SANITIZER)
    if (std::string(c.Command).find("ulimit -v") != std::string::npos)
        GTEST_SKIP() << "a memory cap does not apply to a sanitized build";
#endif
    for (const Planted& file : c.Files) {
        fs::create_directories((dir_ / file.Path).parent_path());
        if (file.LinkTo)
            fs::create_symlink(file.LinkTo, dir_ / file.Path);
        else
            std::ofstream(dir_ / file.Path, std::ios::binary) << file.Bytes;
    }
    std::vector<std::pair<fs::path, std::string>> before;
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
        if (!entry.is_symlink() && entry.is_regular_file()) before.emplace_back(entry.path(), ReadAll(entry.path()));
    const std::string command = "cd '" + dir_.string() + "' && T='" TAVRIN_BINARY_DIR "/tavrin' R='" TAVRIN_BINARY_DIR
                                "/tavrin-replay' P='" TAVRIN_BINARY_DIR "/piclist' && { " + c.Command + "; } >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << status;
    const std::string err = ReadAll(dir_ / "err.txt");
    EXPECT_EQ(WEXITSTATUS(status), c.Status) << err;
    const std::vector<std::string> lines = Lines(err);
    ASSERT_EQ(lines.size(), 1u) << err;
    EXPECT_NE(lines[0].find(c.Says), std::string::npos) << lines[0].substr(0, 1000);
    EXPECT_LE(lines[0].size(), c.Longest);
    for (const auto& [path, bytes] : before) EXPECT_EQ(ReadAll(path), bytes) << path;
    for (const Planted& file : c.Files) {
        if (file.LinkTo) {
            EXPECT_TRUE(fs::is_symlink(dir_ / file.Path)) << file.Path;
        }
    }
}

const RefusedCase Cases[] = {
    // An output that names an input.
    {"RunnerTraceIsTheScript", {{"s.txt", Script}}, "$R --trace s.txt s.txt", 2,
     "--trace 's.txt' would replace the script 's.txt'"},
    {"RunnerAnimationIsTheScript", {{"s.txt", Script}}, "$R --apng ./s.txt s.txt", 2,
     "--apng './s.txt' would replace the script 's.txt'"},
    {"RunnerTraceIsTheScriptThroughAFolderLink", {{"a/s.txt", Script}, {"b", "", "a"}}, "$R --trace b/s.txt a/s.txt", 2,
     "would replace the script 'a/s.txt'"},
    {"RunnerTraceIsWhereTheScriptsLinkLeads", {{"s.txt", Script}, {"link.txt", "", "s.txt"}},
     "$R --trace s.txt link.txt", 2, "would replace the script 'link.txt'"},
    {"RunnerTraceIsAHardLinkOfTheScript", {{"s.txt", Script}}, "ln s.txt h.txt && $R --trace h.txt s.txt", 2,
     "would replace the script 's.txt'"},
    {"RunnerFramesFolderHoldsTheScript", {{"frames/s.txt", Script}}, "$R --force --png frames frames/s.txt", 2,
     "--png 'frames' would replace the script 'frames/s.txt'"},
    {"RunnerAnimationIntoThePictures", {{"s.txt", Script}, {"data/image/etc/block.dxg", "old pictures"}},
     "$R --data data --apng data/image/etc/block.dxg s.txt", 2, "would write into the pictures' folder 'data/image'"},
    {"WindowRecordsOverItsReplay", {{"s.txt", Script}}, "$T --replay s.txt --record s.txt", 2,
     "--record 's.txt' would replace the script 's.txt'"},
    {"WindowTracesOverItsReplay", {{"s.txt", Script}}, "$T --replay s.txt --trace ./s.txt", 2,
     "--trace './s.txt' would replace the script 's.txt'"},
    {"PackOverItsSheet", {{"m", Manifest}, {"tiles.png", "sheet"}}, "$P pack m tiles.png", 2,
     "出力 'tiles.png' はシート 'tiles.png' を置き換えてしまいます"},
    {"PackOverItsManifest", {{"m", Manifest}, {"tiles.png", "sheet"}}, "$P pack m m", 2,
     "出力 'm' はマニフェスト 'm' を置き換えてしまいます"},
    {"CellsIntoTheManifestsFolder", {{"m", Manifest}, {"tiles.png", "sheet"}}, "$P cells m .", 2,
     "出力フォルダー '.' はマニフェスト 'm' を置き換えてしまいます"},
    {"UnpackIntoItsFilesFolder", {{"d/list.dxg", "a picture list"}}, "$P unpack --force d/list.dxg d", 2,
     "出力フォルダー 'd' は入力 'd/list.dxg' を置き換えてしまいます"},
    // Several outputs as one: the trace goes to a pipe that holds the run until the second output's
    // folder is gone; the first output's old file stays.
    {"RunnerSecondOutputCannotTakeItsName", {{"s.txt", Script}, {"a.png", "old animation"}},
     "mkdir later; mkfifo tr; ( exec 3<tr; head -c 20000 <&3 >/dev/null; rm -rf later; cat <&3 >/dev/null ) & "
     "exec 4>tr; $R --data '" TAVRIN_BINARY_DIR "' --trace tr --apng a.png --sounds later/s.txt --frames 3000 s.txt; "
     "status=$?; exec 4>&-; wait; exit $status", 1, "later/s.txt: cannot put the file in place"},
    // A folder is replaced whole or not at all: a file written into it during the run is kept.
    {"RunnerFramesFolderGainsAFileDuringTheRun", {{"s.txt", Script}, {"frames/frame-00001.png", "old frame"}},
     "mkfifo tr; ( exec 3<tr; head -c 20000 <&3 >/dev/null; echo mine >frames/late.txt; cat <&3 >/dev/null ) & "
     "exec 4>tr; $R --data '" TAVRIN_BINARY_DIR "' --trace tr --png frames --force --frames 3000 s.txt; "
     "status=$?; exec 4>&-; wait; exit $status", 1, "frames: the folder holds a file this program did not write: late.txt"},
    {"RunnerFramesIntoTheCurrentFolder", {{"s.txt", Script}}, "$R --data '" TAVRIN_BINARY_DIR "' --png . - <s.txt", 1, ".: cannot make the folder (a folder that cannot be replaced)"},
    // Temporaries: a run ended by a signal while its trace waits on a pipe removes its own; a
    // later run removes those a killed run left (its process gone), not another program's or a
    // running one's.
    {"RunnerEndedBySigtermLeavesNoTemporaries", {{"s.txt", Script}},
     // The shell holds the pipe's reading end open before the runner starts and never reads, so
     // the trace fills the pipe and the run waits there.
     "mkfifo tr; exec 3<>tr; "
     "$R --data '" TAVRIN_BINARY_DIR "' --trace tr --png frames --apng a.png --frames 100000 s.txt & run=$!; "
     "for i in $(seq 1000); do ls -A | grep -q '^[.]frames[.]' && break; sleep 0.01; done; "
     "kill -TERM $run; wait $run 2>/dev/null; status=$?; exec 3>&-; echo \"status $status, left: $(ls -A | grep -c 'tmp$')\" >&2",
     0, "status 143, left: 0"},
    {"RunnerRemovesWhatAKilledRunLeft", {{"s.txt", Script}},
     "mkdir .frames.tavrin-replay-999999999.aa.tmp && touch .frames.tavrin-replay-999999999.aa.tmp/frame-1.png "
     ".t.jsonl.tavrin-replay-999999999.bb.tmp .t.jsonl.piclist-999999999.cc.tmp .t.jsonl.tavrin-replay-1.dd.tmp && "
     "$R --data '" TAVRIN_BINARY_DIR "' --trace t.jsonl --png frames s.txt && echo \"left: $(ls -A | grep 'tmp$' | tr '\\n' ' ')\" >&2; false",
     1, "left: .t.jsonl.piclist-999999999.cc.tmp .t.jsonl.tavrin-replay-1.dd.tmp"},
    // A power cut while several outputs took their names leaves an old file kept aside: the next
    // run to write that output names it and leaves it (another run's, still going, and a name
    // that is no kept file's are not named); a kept name of the file itself is removed.
    {"RunnerNamesTheOldFileAPowerCutKeptAside", {{"s.txt", Script}},
     "printf old >.t.jsonl.tavrin-replay-999999999.0123456789ab.kept && touch .t.jsonl.tavrin-replay-1.0123456789ab.kept "
     ".t.jsonl.tavrin-replay-999999999.tag.kept && $R --data '" TAVRIN_BINARY_DIR "' --trace t.jsonl s.txt && "
     "test \"$(cat .t.jsonl.tavrin-replay-999999999.0123456789ab.kept)\" = old",
     0, "tavrin-replay: '.t.jsonl.tavrin-replay-999999999.0123456789ab.kept' is the old 't.jsonl', kept aside by a run that "
        "was cut short: remove it, or move it back over 't.jsonl' to undo that run"},
    {"RunnerRemovesAKeptSecondNameOfItsTrace", {{"s.txt", Script}},
     "touch t.jsonl && ln t.jsonl .t.jsonl.tavrin-999999999.0123456789ab.kept && "
     "$R --data '" TAVRIN_BINARY_DIR "' --trace t.jsonl s.txt && ! test -e .t.jsonl.tavrin-999999999.0123456789ab.kept",
     0, "tavrin-replay: removed '.t.jsonl.tavrin-999999999.0123456789ab.kept', a second name of 't.jsonl' left by a run "
        "that was cut short"},
    // Costs bounded before they are paid: a manifest's lines, counted as they are read, before
    // any sheet is.
    {"PackOfTooManyPictures", {},
     "awk 'BEGIN { for (i = 0; i < 1390000; i++) print \"picture p\" i \" s.png 16x16 transparent=none\" }' >m && "
     "$P pack m out.dxg", 1, "m:4097: 画像が多すぎます (上限 4096)"},
    {"PackOfTooManySwaps", {{"m", "picture a s.png 1x1 transparent=none\npalette p #000000=#ffffff\n"}},
     "cp m big && yes 'swap 0 +0 p' | head -n 3000000 >>big && $P pack big out.dxg", 1, "big:65539: swap が多すぎます (上限 65536)"},
    {"PackOfTooManySwappedPixels", {{"m", "picture a s.png 4096x4096 transparent=none\npalette p #000000=#ffffff\n"
                                          "swap 0-3 +4 p\nswap 0 +4 p\n"}},
     "$P pack m out.dxg", 1, "m:4: swap で写す画素が多すぎます (全部で上限 67108864)"},
    {"PackOfTooManyPaletteColours", {{"m", "picture a s.png 1x1 transparent=none\n"}},
     "cp m big && awk 'BEGIN { for (i = 0; i < 70; i++) { printf \"palette p%d\", i; for (j = 0; j < 1000; j++) "
     "printf \" #%06x=#000000\", j; print \"\" } }' >>big && $P pack big out.dxg", 1,
     "big:67: パレットの色が多すぎます (全部で上限 65536)"},
    // Memory that runs out is named with what was being read, never by the exception's name.
    {"RunnerScriptOverTheMemoryThereIs", {},
     "yes \"$(printf '1\\n1 z')\" | head -c 60000000 >s.txt && ulimit -v 300000 && $R --data '" TAVRIN_BINARY_DIR "' s.txt >/dev/null",
     2, "cannot read the script s.txt: not enough memory"},
    // Messages: short, and nothing in them acts on the terminal.
    {"RunnerScriptWithAHugeToken", {}, "{ printf '1 '; head -c 60000000 /dev/zero | tr '\\0' z; } >s.txt && $R s.txt", 2,
     "s.txt:1: unknown token 'zzzz", 200},
    {"WindowScriptWithAHugeToken", {}, "{ printf '1 '; head -c 60000000 /dev/zero | tr '\\0' z; } >s.txt && $T --replay s.txt", 2,
     "s.txt:1: unknown token 'zzzz", 200},
    {"WindowNamesTheScriptEscaped", {}, "$T --replay \"$(printf 'e\\033[2J.txt')\"", 2,
     "cannot read the script e\\x1b[2J.txt: not found"},
    {"RunnerNamesAHugeOption", {}, "$R --\"$(head -c 100000 /dev/zero | tr '\\0' o)\" s.txt", 2, "unknown option --ooo", 400},
};

INSTANTIATE_TEST_SUITE_P(Cases, Refuses, testing::ValuesIn(Cases), CaseName());

std::string ReadToEnd(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

// A controller mappings file of 1 GiB beside the settings (sparse: it costs no disk) is refused
// from its size and never read, where SDL would read it whole: the game plays, one line says the
// file was not used, and the game's peak resident set stays far below the file's size.
TEST(ControllerMappings, AGibibyteFileIsNeverRead)
{
#if defined(TAVRIN_ADDRESS_SANITIZER)
    GTEST_SKIP() << "a sanitized build's own memory is not the game's";
#endif
    const fs::path dir = fs::path(TAVRIN_BINARY_DIR) / "refusals-test" / "ControllerMappings";
    fs::remove_all(dir);
    fs::create_directories(dir / "tavrin");
    const fs::path mappings = dir / "tavrin" / "gamecontrollerdb.txt";
    std::ofstream(mappings).put('\n');
    fs::resize_file(mappings, std::uintmax_t{1} << 30);
    int out[2], err[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(err), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (const int fd : {out[0], out[1], err[0], err[1]}) close(fd);
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (chdir(TAVRIN_BINARY_DIR) == 0) execl("./tavrin", "tavrin", "--mute", "--trace", "-", nullptr);
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    // The first frame traced: the game plays. Then it is ended as a session's end would.
    std::string trace;
    for (char c = 0; c != '\n' && read(out[0], &c, 1) == 1;) trace += c;
    kill(game, SIGTERM);
    ReadToEnd(out[0]);
    const std::string said = ReadToEnd(err[0]);
    close(out[0]);
    close(err[0]);
    int status = 0;
    struct rusage used {};
    ASSERT_EQ(wait4(game, &status, 0, &used), game);
    fs::remove_all(dir);
    EXPECT_TRUE(trace.starts_with("{\"frame\":1,")) << trace.substr(0, 200) << said;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << said;
    EXPECT_EQ(said,
              "tavrin: " + mappings.string() + ": the file holds 1073741824 bytes, more than the 1024 KiB a mappings file "
              "may hold: not used\n");
    // ru_maxrss is in KiB.
    EXPECT_LT(used.ru_maxrss, 150 * 1024) << "the game's peak resident set";
}

}  // namespace
