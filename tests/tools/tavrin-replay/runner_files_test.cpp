/*
 * Starts the tavrin-replay program on faulty, oversized or clashing inputs and outputs, then
 * checks its exit status, its words on standard error and the files left on disk. Rows of BadRuns
 * and BadTraces prepare their files in the test's own folder just before the program starts. In
 * those tables status 2 goes with a fault in the options, the script or the data folder's place,
 * and status 1 with pictures that cannot be loaded or outputs that cannot be written. Tests of
 * failed runs depend on order: a good run, a copy of its output, the failing run, the comparison.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "program/version.h"
#include "support/cases.h"
#include "support/data_folder.h"
#include "support/folder_names.h"
#include "support/runner_fixture.h"
#include "support/sanitizer.h"
#include "support/small_disk.h"
#include "tools/tavrin-replay/replay_png.h"

// What the runner reads and writes when the files are not what they should be: each bad input
// named with its exit status, and the trace from an earlier run left as it was.
namespace {

namespace fs = std::filesystem;
using runner_test::Lines;
using runner_test::Outcome;
using runner_test::ReadAll;
using runner_test::Runner;
using test_support::FolderNames;

// Not a line a run would write, so a trace that was truncated, rewritten or appended to differs
// from it.
constexpr const char* OldTrace = "the trace of an earlier run\n";

// Binary mode keeps line ends and NUL bytes as given on Windows too. The temporary stream closes
// at the end of the statement, so the bytes are in the file before the runner starts. An existing
// file is emptied first; a parent folder has to be there already.
void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The quotes keep a path with spaces one argument on the shell's line.
std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

using test_data::DataFolder;

// One row of the table. Arguments is a function because the table is built before any test has a
// folder; the test calls it with its own, and it may make files there as well as name them.
struct BadRun {
    const char* Name;
    // The arguments after --trace, given this test's folder.
    std::function<std::string(const fs::path&)> Arguments;
    int Status;
    const char* Says;  // a piece of the one line on standard error
};

class RunnerRefuses : public Runner, public testing::WithParamInterface<BadRun> {};

// The old trace has to be there before Arguments is called and the program starts: it is what a
// refused run could spoil, and the rows about clashing outputs name the same trace.jsonl.
TEST_P(RunnerRefuses, NamingTheFaultAndLeavingTheTraceAlone)
{
    const BadRun& c = GetParam();
    const fs::path trace = dir_ / "trace.jsonl";
    Write(trace, OldTrace);
    const Outcome run = Run("--trace " + Quoted(trace) + " " + c.Arguments(dir_));
    EXPECT_EQ(run.Status, c.Status) << run.Err;
    const std::vector<std::string> lines = Lines(run.Err);
    // An assertion that stops the test, since lines[0] below would read past the end of an empty
    // list.
    ASSERT_EQ(lines.size(), 1u) << run.Err;
    EXPECT_NE(lines[0].find(c.Says), std::string::npos) << lines[0];
    EXPECT_EQ(ReadAll(trace), OldTrace);
    EXPECT_TRUE(run.Out.empty());
}

// Returns the script's path ready to end a command line. Rows rely on the fixed name:
// "script.txt:2:" in an expected message is this file's second line. The text is a std::string, so
// a NUL byte inside it reaches the file.
std::string Script(const fs::path& dir, const std::string& text)
{
    Write(dir / "script.txt", text);
    return Quoted(dir / "script.txt");
}

const BadRun BadRuns[] = {
    {"ScriptIsAFolder", [](const fs::path& d) { return Quoted(d); }, 2, "is a folder, not a file"},
    {"ScriptMissing", [](const fs::path& d) { return Quoted(d / "none.txt"); }, 2, "none.txt: not found"},
    {"ScriptWithANulByte", [](const fs::path& d) { return Script(d, std::string("3\n1 ri\0ght\n", 11)); }, 2,
     "script.txt:2: byte 0x00 at line 2"},
    {"ScriptWithAnEscape", [](const fs::path& d) { return Script(d, "1 \x1b[31mred\n"); }, 2, "byte 0x1b at line 1"},
    {"CountAboveTheLimit", [](const fs::path& d) { return Script(d, "2147483648\n"); }, 2,
     "'2147483648' is not a whole number from 1 to 2147483647"},
    {"TooManyFramesInAll", [](const fs::path& d) { return Script(d, "2147483647\n1\n"); }, 2,
     "script.txt:2: too many frames in the script (more than 2147483647 in all)"},
    {"DataFolderMissing", [](const fs::path& d) { return "--data " + Quoted(d / "nowhere") + " " + Script(d, "3\n"); },
     2, "nowhere' is not there"},
    {"DataWithoutPictures", [](const fs::path& d) {
         // The data folder is there but holds no picture, so the fault is met when a picture is
         // loaded, with status 1; a data folder that is not there at all, as in the row above, is
         // status 2.
         fs::create_directories(d / "data" / "image");
         return "--data " + Quoted(d / "data") + " " + Script(d, "3\n");
     },
     1, "normal.dxg\" を読み込めません: ファイルが見つかりません"},
    {"ImageIsAFile", [](const fs::path& d) {
         // Write makes no folders, so data has to exist before the file named image can be put in
         // it.
         fs::create_directories(d / "data");
         Write(d / "data" / "image", "not a folder");
         return "--data " + Quoted(d / "data") + " " + Script(d, "3\n");
     },
     1, "image\" がフォルダーではなくファイルです"},
    {"AnEmptyPictureFile", [](const fs::path& d) {
         // The built pictures are copied first so that the message names this emptied file and not
         // some other picture that is not there.
         DataFolder::CopyBuiltPictures(d / "data");
         Write(d / "data" / "image" / "etc" / "block.dxg", "");
         return "--data " + Quoted(d / "data") + " " + Script(d, "3\n");
     },
     1, "block.dxg\" を読み込めません: ファイルが空です"},
    {"ADamagedPictureFile", [](const fs::path& d) {
         DataFolder::CopyBuiltPictures(d / "data");
         const fs::path file = d / "data" / "image" / "tavrin" / "normal.dxg";
         std::string bytes = ReadAll(file);
         // Flips one bit in the middle of the file, so that a byte 0x41 would become 0x51. The
         // length stays the same, which leaves the checksum to tell the damage.
         bytes[bytes.size() / 2] ^= 0x10;
         Write(file, bytes);
         return "--data " + Quoted(d / "data") + " " + Script(d, "3\n");
     },
     1, "normal.dxg\" を読み込めません: 画像 0 が壊れています (チェックサムが合いません)"},
    {"PictureFolderIsAFile", [](const fs::path& d) {
         // A plain file stands where --png needs a folder. The expected text stops at the opening
         // bracket, so the reason given inside it is not checked.
         Write(d / "taken", "a file");
         return "--png " + Quoted(d / "taken") + " " + Script(d, "3\n");
     },
     1, "taken: cannot make the folder ("},
    {"AnimationIntoAFolder", [](const fs::path& d) {
         fs::create_directories(d / "taken");
         return "--apng " + Quoted(d / "taken") + " " + Script(d, "3\n");
     },
     1, "taken: "},
    {"AnimationIntoTheTrace",
     [](const fs::path& d) { return "--apng " + Quoted(d / "trace.jsonl") + " " + Script(d, "3\n"); }, 2,
     "--trace and --apng name one file"},
    {"AnimationIntoTheTraceByAnotherName", [](const fs::path& d) {
         // The two paths differ as text yet lead to one file, so comparing the strings would not
         // catch the clash. On POSIX sub must exist for sub/.. to lead back to the test's folder.
         fs::create_directories(d / "sub");
         return "--apng " + Quoted(d / "sub" / ".." / "trace.jsonl") + " " + Script(d, "3\n");
     },
     2, "--trace and --apng name one file"},
    {"CuesIntoTheTrace",
     [](const fs::path& d) { return "--sounds " + Quoted(d / "trace.jsonl") + " " + Script(d, "3\n"); }, 2,
     "--trace and --sounds name one file"},
    {"CuesIntoTheAnimation", [](const fs::path& d) {
         // The test adds --trace with a file of its own, so the clash here is between the other
         // two outputs alone, and the message has to name that pair.
         return "--apng " + Quoted(d / "run.png") + " --sounds " + Quoted(d / "run.png") + " " + Script(d, "3\n");
     },
     2, "--apng and --sounds name one file"},
    {"CuesIntoAFolder", [](const fs::path& d) {
         fs::create_directories(d / "taken");
         return "--sounds " + Quoted(d / "taken") + " " + Script(d, "3\n");
     },
     1, "taken: "},
    {"AnimationScaledByZero", [](const fs::path& d) { return "--apng x.png --scale 0 " + Script(d, "3\n"); }, 2,
     "--scale takes a whole number from 1 to 8, not '0'"},
    {"AnimationScaledByNine", [](const fs::path& d) { return "--apng x.png --scale=9 " + Script(d, "3\n"); }, 2,
     "--scale takes a whole number from 1 to 8, not '9'"},
    {"AnimationScaledPastThePngLimit",
     [](const fs::path& d) { return "--apng x.png --scale 8 --client 16384x16384 " + Script(d, "3\n"); }, 2,
     "--scale 8 makes the 16384x16384 client too large for a PNG"},
    {"AnimationFromPastTheEnd", [](const fs::path& d) { return "--apng x.png --from 4 " + Script(d, "3\n"); }, 2,
     "--from 4 is past the run's last frame, 3"},
    {"AnimationToPastTheEnd",
     [](const fs::path& d) { return "--apng x.png --frames 5 --to 6 " + Script(d, "3\n"); }, 2,
     "--to 6 is past the run's last frame, 5"},
    {"AnimationToBeforeFrom", [](const fs::path& d) { return "--apng x.png --from 3 --to 2 " + Script(d, "3\n"); },
     2, "--to 2 is before --from 3"},
    {"AnimationOfNoFrames", [](const fs::path& d) { return "--apng x.png --frames 0 " + Script(d, "3\n"); }, 2,
     "--apng needs a run of one frame at least, not of 0"},
    {"AnimationFromZero", [](const fs::path& d) { return "--apng x.png --from 0 " + Script(d, "3\n"); }, 2,
     "--from takes a frame number from 1, not '0'"},
    {"ScaleWithoutAnAnimation", [](const fs::path& d) { return "--scale 2 " + Script(d, "3\n"); }, 2,
     "--scale is for --apng, which is not given"},
#ifndef _WIN32
    // A long holds more frames than a PNG can count only where it has 64 bits.
    {"AnimationOfTooManyFrames",
     [](const fs::path& d) { return "--apng x.png --frames 2147483648 " + Script(d, "3\n"); }, 2,
     "--apng holds at most 2147483647 frames"},
    {"AnimationIntoAFullDevice", [](const fs::path& d) { return "--apng /dev/full " + Script(d, "3\n"); }, 1,
     "/dev/full: cannot write the file ("},
    {"ScriptIsEndless", [](const fs::path&) { return std::string("/dev/zero"); }, 2, "/dev/zero: not a regular file"},
    {"ScriptIsAFifo", [](const fs::path& d) {
         // Opening a FIFO for reading normally waits for a writer, and none comes here: a runner
         // that opened it like a plain file would hang the test instead of failing it.
         mkfifo((d / "fifo").c_str(), 0600);
         return Quoted(d / "fifo");
     },
     2, "fifo: not a regular file"},
#endif

};

// The row's Name becomes the end of the test's name, so names must be unique in the table and made
// of characters GoogleTest accepts there, without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Files, RunnerRefuses, testing::ValuesIn(BadRuns),
                         [](const auto& info) { return std::string(info.param.Name); });

// Named from the current folder two ways before either is there, the trace and the animation are
// still one file: refused before anything is made.
TEST_F(Runner, ATraceAndAnAnimationOfOneNewFileByTwoNamesAreRefused)
{
    Write(dir_ / "script.txt", "3\n");
    // The two names are tried both ways round. The second pass needs new.png still absent, which
    // the last check of the first pass confirms.
    for (const std::string files : {"--trace new.png --apng ./new.png", "--trace ./new.png --apng new.png"}) {
        // The second argument goes ahead of the program on the shell's line. With the cd there,
        // script.txt, new.png and ./new.png are all looked up in the test's folder.
        const Outcome run = Run(files + " script.txt", "cd " + Quoted(dir_) + " && ");
        EXPECT_EQ(run.Status, 2) << files;
        EXPECT_NE(run.Err.find("--trace and --apng name one file"), std::string::npos) << files << ": " << run.Err;
        EXPECT_FALSE(fs::exists(dir_ / "new.png")) << files;
    }
}

#ifndef _WIN32
// Two links to one file are two outputs: each link is replaced by its own file, never followed,
// and the file they led to stays.
TEST_F(Runner, TwoLinksToOneFileAreTwoOutputs)
{
    Write(dir_ / "script.txt", "3\n");
    Write(dir_ / "kept.txt", OldTrace);
    // A relative link target is resolved from the link's own folder, so both links lead to the
    // kept.txt beside them.
    fs::create_symlink("kept.txt", dir_ / "a.jsonl");
    fs::create_symlink("kept.txt", dir_ / "b.png");
    // The cd makes the test's folder the current one, and it holds no pictures, so --data gives
    // their place in full.
    const Outcome run = Run("--data \"" TAVRIN_BINARY_DIR "\" --trace a.jsonl --apng b.png script.txt", "cd " + Quoted(dir_) + " && ");
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The kept text shows that nothing was written through a link; the checks below show that the
    // links themselves gave way to files. The script's 3 frames make 3 trace lines.
    EXPECT_EQ(ReadAll(dir_ / "kept.txt"), OldTrace);
    EXPECT_FALSE(fs::is_symlink(dir_ / "a.jsonl"));
    EXPECT_FALSE(fs::is_symlink(dir_ / "b.png"));
    EXPECT_EQ(Lines(ReadAll(dir_ / "a.jsonl")).size(), 3u);
}
#endif

TEST_F(Runner, AByteOrderMarkStartsAScriptLikeAnyOther)
{
    const Outcome plain = Replay("", "3 right\n2 x\n");
    // The literal is split because a hex escape takes in all the hex digits that follow it:
    // "\xbf3" would be read as one escape, not as the mark's last byte and a 3.
    const Outcome marked = Replay("", "\xef\xbb\xbf" "3 right\n2 x\n");
    ASSERT_EQ(marked.Status, 0) << marked.Err;
    EXPECT_EQ(marked.Out, plain.Out);
    // 3 frames and 2 more. Without this count, two empty outputs would pass the comparison above.
    EXPECT_EQ(Lines(marked.Out).size(), 5u);
}

TEST_F(Runner, HelpPrintsTheUsageAndExitsWith0)
{
    for (const char* option : {"--help", "-h"}) {
        const Outcome run = Run(option);
        EXPECT_EQ(run.Status, 0) << option;
        // Searching backwards from position 0 can match only at the very start, so 0 means the
        // output begins with this text.
        EXPECT_EQ(run.Out.rfind("usage: tavrin-replay", 0), 0u) << run.Out;
        EXPECT_NE(run.Out.find("1 to 16384"), std::string::npos) << "the client size's bound";
        EXPECT_TRUE(run.Err.empty()) << run.Err;
    }
}

// The most runs 64 MiB can hold: "1" and "1 z" alternate, three bytes a run. Held as runs, they
// stay well under 512 MiB of address space, the file's bytes included.
TEST_F(Runner, TheLargestScriptFitsIn512MiB)
{
#if defined(_WIN32)
    GTEST_SKIP() << "the memory cap is a POSIX shell's";
#elif defined(TAVRIN_ADDRESS_SANITIZER)
    GTEST_SKIP() << "a memory cap does not apply to a sanitized build";
#endif
    // Six bytes for two runs. Neighbours differ in what they hold, so they cannot be joined into
    // one longer run.
    const std::string pair = "1\n1 z\n";
    std::string script;
    // One allocation up front spares the copies a growing string would make. The loop stops before
    // a pair would pass 64 MiB: 11184810 pairs, which are 67108860 bytes and 22369620 runs. Under
    // a cap of 512 MiB, less the file's own 64, that leaves about 21 bytes a run for everything
    // else.
    script.reserve(std::size_t{64} << 20);
    while (script.size() + pair.size() <= (std::size_t{64} << 20)) script += pair;
    std::ofstream(dir_ / "large.txt", std::ios::binary) << script;
    // ulimit -v counts in KiB, so 524288 is 512 MiB. The shell sets the limit on itself and the
    // runner started after it inherits it. --frames 2 cuts the play short, hence two trace lines.
    const Outcome run = Run("--frames 2 \"" + (dir_ / "large.txt").string() + "\"", "ulimit -v 524288 && ");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Lines(run.Out).size(), 2u);
}

// The frames are encoded on threads beside the run, each with memory of its own; under a cap that
// one frame at a time fits in, the animation is still made, the same bytes as without the cap.
TEST_F(Runner, ALargeAnimationIsMadeUnderACapThatFitsOneFrameAtATime)
{
#if defined(_WIN32)
    GTEST_SKIP() << "the memory cap is a POSIX shell's";
#elif defined(TAVRIN_ADDRESS_SANITIZER)
    GTEST_SKIP() << "a memory cap does not apply to a sanitized build";
#endif
    // 29 frames in all. At --scale 8 the standard client of 256x224 becomes 2048x1792 pixels, so
    // holding several frames at once takes much more memory than holding one.
    std::ofstream(dir_ / "s.txt", std::ios::binary) << "19\n10 right x\n";
    const std::string arguments = " --trace " + Quoted(dir_ / "t") + " --scale 8 " + Quoted(dir_ / "s.txt");
    // The run without a cap comes first and gives the bytes to compare with; if it fails there is
    // nothing to judge the capped run by, so the test stops.
    ASSERT_EQ(Run("--apng " + Quoted(dir_ / "free.png") + arguments).Status, 0);
    // 163840 KiB is 160 MiB of address space, shared by the program, its threads and their frames.
    const Outcome capped = Run("--apng " + Quoted(dir_ / "capped.png") + arguments, "ulimit -v 163840 && ");
    EXPECT_EQ(capped.Status, 0) << capped.Err;
    // Equal bytes mean that the file does not depend on how many frames could be encoded side by
    // side.
    EXPECT_EQ(ReadAll(dir_ / "capped.png"), ReadAll(dir_ / "free.png"));
}

// With the pictures' folder named in full, the folder the runner starts in is never needed: it
// may be gone.
TEST_F(Runner, AnAbsoluteDataFolderNeedsNoCurrentFolder)
{
#if defined(_WIN32)
    GTEST_SKIP() << "Windows keeps a process's current folder from being removed";
#endif
    // Gives the expected output, and also leaves the script.txt that the second run reads.
    const Outcome here = Replay("--data \"" TAVRIN_BINARY_DIR "\"", "3 right\n");
    ASSERT_EQ(here.Status, 0) << here.Err;
    const fs::path gone = dir_ / "gone";
    // The shell makes the folder, enters it and removes it, so the runner starts in a folder that
    // no longer exists. The script and the data are named in full, because a relative path could
    // not be found from there.
    const Outcome run = Run("--data \"" TAVRIN_BINARY_DIR "\" \"" + (dir_ / "script.txt").string() + "\"",
                            "mkdir \"" + gone.string() + "\" && cd \"" + gone.string() + "\" && rmdir \"" + gone.string() + "\" && ");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, here.Out);
}

TEST_F(Runner, VersionPrintsTheProgramsNameVersionAndLicenceAndExitsWith0)
{
    const Outcome run = Run("--version");
    EXPECT_EQ(run.Status, 0);
    // The output is compared whole, with the version joined in from its macro, so a change to the
    // licence line has to be made here as well.
    EXPECT_EQ(run.Out, "tavrin-replay " TAVRIN_VERSION
                       "\nCopyright (c) 2027 the Tavrin developers; MIT License: free to use, copy, change and share, "
                       "without warranty.\n");
    EXPECT_TRUE(run.Err.empty()) << run.Err;
}

TEST(FrameNames, KeepFrameOrderPastFiveDigits)
{
    // Numbers are padded to the digits of the run's frame count, but to five at least: 99999
    // frames give five digits, 100000 give six and 12345678 give eight.
    EXPECT_EQ(replay::FrameNames("out", 99999).For(7), "out/frame-00007.png");
    const replay::FrameNames many("out", 100000);
    EXPECT_EQ(many.For(7), "out/frame-000007.png");
    EXPECT_EQ(many.For(100000), "out/frame-100000.png");
    // This compares text, not numbers. At one width 099999 sorts before 100000; unpadded, 99999
    // would sort after it, and a listing by name would no longer follow the frames.
    EXPECT_LT(many.For(99999), many.For(100000));
    EXPECT_EQ(replay::FrameNames("out", 12345678).For(1), "out/frame-00000001.png");
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path& folder)
{
    // Keyed by file name, so two snapshots compare equal whatever order the folder is listed in,
    // and a file added, lost or changed makes them differ.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) files[entry.path().filename().string()] = ReadAll(entry.path());
    return files;
}

// Takes the rest of a small disk.
void Fill(const fs::path& file)
{
    // Nothing but a failed write ends the loop, so the path must be on a SmallDisk. Flushing after
    // each block brings out the lack of room at once, where a buffered write would still seem to
    // succeed. The file stays behind to keep the disk full.
    std::ofstream out(file, std::ios::binary);
    const std::string block(4096, 'f');
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
    }
}

TEST_F(Runner, AFullDiskEndsTheRunWith1AndKeepsTheLastTrace)
{
    const test_support::SmallDisk disk("256k");
    if (!disk.Ready()) GTEST_SKIP() << "no small file system can be mounted here";
    const fs::path trace = disk / "trace.jsonl";
    // The good trace has to be written before the disk is filled: it is the one the failed run
    // must leave whole.
    ASSERT_EQ(Replay("--trace " + Quoted(trace), "40 right\n").Status, 0);
    const std::string before = ReadAll(trace);
    Fill(disk / "filler");
    const Outcome run = Replay("--trace " + Quoted(trace), "600 right x\n");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "tavrin-replay: " + trace.string() + ": cannot write the file (" + std::strerror(ENOSPC) + ")\n");
    EXPECT_EQ(ReadAll(trace), before);
    // The two files are the trace and the filler; a temporary file left behind would be a third.
    const auto files = Contents(disk.Path());
    EXPECT_EQ(files.size(), 2u) << "no temporary file is left";
}

// A run that fails, for want of room or of pictures, leaves the animation of an earlier run.
TEST_F(Runner, AFailedRunKeepsTheLastAnimation)
{
    const test_support::SmallDisk disk("256k");
    if (!disk.Ready()) GTEST_SKIP() << "no small file system can be mounted here";
    const fs::path animation = disk / "run.png";
    // The trace goes to the test's folder, off the small disk, so that the animation is the output
    // that runs out of room.
    ASSERT_EQ(Replay("--trace " + Quoted(dir_ / "t") + " --apng " + Quoted(animation), "20 right\n").Status, 0);
    const std::string before = ReadAll(animation);
    // The run without pictures comes before the disk is filled, so its failure cannot be put down
    // to the lack of room.
    fs::create_directories(dir_ / "empty" / "image");
    const Outcome noPictures =
        Replay("--data " + Quoted(dir_ / "empty") + " --trace " + Quoted(dir_ / "t") + " --apng " + Quoted(animation),
               "20 right\n");
    EXPECT_EQ(noPictures.Status, 1);
    EXPECT_EQ(ReadAll(animation), before);
    Fill(disk / "filler");
    const Outcome full = Replay("--trace " + Quoted(dir_ / "t") + " --apng " + Quoted(animation), "600 right x\n");
    EXPECT_EQ(full.Status, 1);
    EXPECT_EQ(full.Err, "tavrin-replay: " + animation.string() + ": cannot write the file (" + std::strerror(ENOSPC) + ")\n");
    EXPECT_EQ(ReadAll(animation), before);
    EXPECT_EQ(Contents(disk.Path()).size(), 2u) << "no temporary file is left";
}

TEST_F(Runner, AFullDiskEndsTheRunWith1AndKeepsTheLastFrames)
{
    const test_support::SmallDisk disk("512k");
    if (!disk.Ready()) GTEST_SKIP() << "no small file system can be mounted here";
    const fs::path frames = disk / "frames";
    ASSERT_EQ(Replay("--png " + Quoted(frames), "20 right\n").Status, 0);
    const auto before = Contents(frames);
    ASSERT_EQ(before.size(), 20u);
    Fill(disk / "filler");
    const Outcome run = Replay("--png " + Quoted(frames), "20 right\n");
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find(std::strerror(ENOSPC)), std::string::npos) << run.Err;
    // The message names a frame by its final path. The last digits are left out because the frame
    // at which the room ends is not fixed.
    EXPECT_NE(run.Err.find(frames.string() + "/frame-000"), std::string::npos) << run.Err;
    // The snapshots hold names as well as bytes, so a frame lost or a stray file left in the
    // folder fails this too.
    EXPECT_EQ(Contents(frames), before) << "every frame is whole, none is left half written";
}

}  // namespace

namespace {

// The one line of a message, without its line end (CR LF on Windows).
std::string OneLine(const std::string& text)
{
    const std::vector<std::string> lines = Lines(text);
    // A wrong count comes back as text instead of stopping the test, so the caller's comparison
    // fails and shows the whole message.
    if (lines.size() != 1) return "not one line: " + text;
    return lines[0].ends_with('\r') ? lines[0].substr(0, lines[0].size() - 1) : lines[0];
}

std::vector<std::string> Frames(int count)
{
    std::vector<std::string> names;
    // With an empty folder name the path is "/frame-00001.png", and substr(1) drops the slash.
    // Frames(2) gives frame-00001.png and frame-00002.png, in name order.
    for (int i = 1; i <= count; ++i) names.push_back(replay::FrameNames("", count).For(i).substr(1));
    return names;
}

// Says is compared as the whole rest of the line here, not as a piece of it as in BadRun.
struct BadTrace {
    const char* Name;
    std::function<void(const fs::path&)> Make;  // makes dir/trace
    const char* Says;                           // after the trace's name
};

class RunnerTrace : public Runner, public testing::WithParamInterface<BadTrace> {};

// A trace that cannot be written is refused before the first frame runs: no frame picture is made.
TEST_P(RunnerTrace, ThatCannotBeWrittenFailsBeforeTheFirstFrame)
{
    // Make has to run first: it puts the obstacle at the very path that --trace then names.
    GetParam().Make(dir_ / "trace");
    const Outcome run = Replay("--trace " + Quoted(dir_ / "trace") + " --png " + Quoted(dir_ / "frames"), "3\n");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(OneLine(run.Err), "tavrin-replay: " + (dir_ / "trace").string() + ": " + GetParam().Says);
    EXPECT_FALSE(fs::exists(dir_ / "frames")) << "no frame ran";
}

const BadTrace BadTraces[] = {
    {"Folder", [](const fs::path& p) { fs::create_directories(p); }, "is a folder, not a file"},
#ifndef _WIN32
    // Refused at once instead of waiting for a reader.
    {"FifoWithoutAReader", [](const fs::path& p) { mkfifo(p.c_str(), 0600); }, "a pipe nothing reads from"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Files, RunnerTrace, testing::ValuesIn(BadTraces), CaseName());

TEST_F(Runner, AShorterRunLeavesOnlyItsOwnFrames)
{
    const fs::path frames = dir_ / "frames";
    ASSERT_EQ(Replay("--png " + Quoted(frames), "5 right\n").Status, 0);
    EXPECT_EQ(FolderNames(frames), Frames(5));
    // Going from 5 frames to 3 is the point: writing over the old files one by one would leave
    // frames 4 and 5 of the earlier run in the folder.
    const Outcome run = Replay("--png " + Quoted(frames), "3 left\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(FolderNames(frames), Frames(3));
    EXPECT_EQ(FolderNames(dir_), (std::vector<std::string>{"err", "frames", "out", "script.txt"}))
        << "no fresh folder is left";
}

#ifndef _WIN32
// A run that fails after frames were drawn leaves the folder as the last good run left it, and
// nothing beside it: the trace goes to a device that is always full.
TEST_F(Runner, AFailedRunLeavesTheFramesAsTheyWere)
{
    const fs::path frames = dir_ / "frames";
    ASSERT_EQ(Replay("--png " + Quoted(frames), "4 right\n").Status, 0);
    const auto before = Contents(frames);
    // /dev/full can be opened but fails writes with ENOSPC, so the run gets past the check made
    // before the first frame and fails later. The script differs from the first one, so frames put
    // in place by mistake would show in the comparison.
    const Outcome run = Replay("--trace /dev/full --png " + Quoted(frames), "600 left x\n");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "tavrin-replay: /dev/full: cannot write the file (" + std::string(std::strerror(ENOSPC)) + ")\n");
    EXPECT_EQ(Contents(frames), before);
    EXPECT_EQ(FolderNames(dir_), (std::vector<std::string>{"err", "frames", "out", "script.txt"}));
}
#endif

TEST_F(Runner, AFrameFolderWithOtherFilesIsRefusedUnlessForced)
{
    const fs::path frames = dir_ / "frames";
    fs::create_directories(frames);
    // One file that is not a frame is enough for the refusal, and it must still be there
    // afterwards. With --force the folder is replaced whole, so notes.txt goes too.
    Write(frames / "notes.txt", "mine");
    const Outcome refused = Replay("--png " + Quoted(frames), "2\n");
    EXPECT_EQ(refused.Status, 1);
    EXPECT_EQ(OneLine(refused.Err), "tavrin-replay: " + frames.string() +
                                        ": the folder holds a file this program did not write: notes.txt (--force replaces the folder)");
    EXPECT_EQ(FolderNames(frames), std::vector<std::string>{"notes.txt"});
    const Outcome forced = Replay("--force --png " + Quoted(frames), "2\n");
    ASSERT_EQ(forced.Status, 0) << forced.Err;
    EXPECT_EQ(FolderNames(frames), Frames(2));
}

#ifndef _WIN32
// A device is written in place, not replaced: the trace and the animation may both go to it.
TEST_F(Runner, TheTraceAndTheAnimationMayShareADevice)
{
    // Two options naming one ordinary file are refused with status 2; a device is the exception.
    const Outcome run = Replay("--trace /dev/null --apng /dev/null", "3\n");
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
}

// A link planted among the frames is replaced with the rest, never written through.
TEST_F(Runner, ALinkPlantedAmongTheFramesIsNotFollowed)
{
    const fs::path frames = dir_ / "frames";
    ASSERT_EQ(Replay("--png " + Quoted(frames), "3\n").Status, 0);
    ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    // The reader is opened before the run, because a runner that followed the link would otherwise
    // wait in its open and never return. O_NONBLOCK lets this open succeed with no writer there
    // yet.
    const int reader = open((dir_ / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    fs::remove(frames / "frame-00002.png");
    fs::create_symlink(dir_ / "fifo", frames / "frame-00002.png");
    const Outcome run = Replay("--png " + Quoted(frames), "3\n");
    EXPECT_EQ(run.Status, 0) << run.Err;
    char byte = 0;
    // 0 means that no writer has the FIFO open and -1 that there is nothing to read; a result of 1
    // would be a byte written through the link.
    EXPECT_LE(read(reader, &byte, 1), 0) << "nothing reached the FIFO";
    close(reader);
    EXPECT_FALSE(fs::is_symlink(frames / "frame-00002.png"));
    // A PNG file starts with the byte 0x89 and then the letters PNG, so this skips one byte and
    // reads three.
    EXPECT_EQ(ReadAll(frames / "frame-00002.png").substr(1, 3), "PNG");
}
#endif

}  // namespace
