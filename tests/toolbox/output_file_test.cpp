#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#endif

#include "support/cases.h"
#include "support/folder_names.h"
#include "support/picture_fixtures.h"
#include "platform/file_error.h"
#include "platform/native_file.h"
#include "toolbox/files/output_file.h"
#include "support/small_disk.h"

namespace {

namespace fs = std::filesystem;
using picture_test::ReadFile;
using picture_test::TempFolder;
using picture_test::WriteFile;
using platform::FileProblem;
using test_support::FolderNames;

std::optional<FileProblem> ProblemOf(const std::function<void()>& action, std::string* message = nullptr)
{
    try {
        action();
    } catch (const platform::FileError& error) {
        if (message) *message = error.what();
        return error.Problem();
    }
    return std::nullopt;
}

TEST(OutputFile, CommitPutsTheWholeFileInPlaceAndLeavesNothingElse)
{
    const TempFolder folder;
    WriteFile(folder / "out", "old");
    {
        toolbox::OutputFile out((folder / "out").string());
        EXPECT_EQ(ReadFile(folder / "out"), "old") << "the target is untouched while writing";
        out.Write(std::string(100000, 'a'));
        out.Write(std::string_view("end"));
        out.Commit();
    }
    EXPECT_EQ(ReadFile(folder / "out"), std::string(100000, 'a') + "end");
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"out"});
}

TEST(OutputFile, WithoutCommitTheOldFileStaysAndTheTemporaryGoes)
{
    const TempFolder folder;
    WriteFile(folder / "out", "old");
    {
        toolbox::OutputFile out((folder / "out").string());
        out.Write(std::string(200000, 'b'));
        out.Flush();
    }
    EXPECT_EQ(ReadFile(folder / "out"), "old");
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"out"});
}

TEST(OutputFile, PublishPutsTheFileInPlaceAndLaterWritesAppend)
{
    const TempFolder folder;
    WriteFile(folder / "live", "old");
    toolbox::OutputFile out((folder / "live").string());
    out.Write(std::string_view("line 1\n"));
    out.Publish();
    EXPECT_EQ(ReadFile(folder / "live"), "line 1\n");
    out.Write(std::string_view("line 2\n"));
    out.Flush();
    EXPECT_EQ(ReadFile(folder / "live"), "line 1\nline 2\n");
    out.Write(std::string_view("line 3\n"));
    out.Commit();
    EXPECT_EQ(ReadFile(folder / "live"), "line 1\nline 2\nline 3\n");
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"live"});
}

// Cut back within what is still to be handed over, then within what is on the disk: the file
// holds the kept bytes only and later writes follow them, with no gap.
TEST(OutputFile, ACutBackKeepsTheFirstBytesAndLaterWritesFollowThem)
{
    const TempFolder folder;
    toolbox::OutputFile out((folder / "live").string());
    EXPECT_TRUE(out.CanCutBack());
    out.Write(std::string_view("line 1\nline 2\n"));
    out.Publish();
    out.Write(std::string_view("line 3\n"));
    out.CutBack(14);
    EXPECT_EQ(out.Size(), 14u);
    out.Flush();
    EXPECT_EQ(ReadFile(folder / "live"), "line 1\nline 2\n");
    out.CutBack(7);
    EXPECT_EQ(ReadFile(folder / "live"), "line 1\n") << "on the disk at once";
    out.Write(std::string_view("again\n"));
    out.Flush();
    EXPECT_EQ(ReadFile(folder / "live"), "line 1\nagain\n");
    out.CutBack(100);
    EXPECT_EQ(out.Size(), 13u) << "never longer";
    out.Commit();
    EXPECT_EQ(ReadFile(folder / "live"), "line 1\nagain\n");
}

TEST(OutputFile, OutputsOpenAtOnceInOneFolderNeverShareATemporary)
{
    const TempFolder folder;
    std::vector<std::unique_ptr<toolbox::OutputFile>> outputs;
    for (int i = 0; i < 50; ++i) {
        outputs.push_back(std::make_unique<toolbox::OutputFile>((folder / "same").string()));
        outputs.back()->Write(std::to_string(i));
    }
    EXPECT_EQ(FolderNames(folder.Path()).size(), 50u);
    outputs[17]->Commit();
    outputs.clear();
    EXPECT_EQ(ReadFile(folder / "same"), "17");
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"same"});
}

TEST(OutputFile, AFolderThatIsNotThereIsNamed)
{
    const TempFolder folder;
    const std::string path = (folder / "missing" / "out").string();
    std::string message;
    EXPECT_EQ(ProblemOf([&] { toolbox::OutputFile out(path); }, &message), FileProblem::Create);
    EXPECT_EQ(message.find(path + ": "), 0u) << message;
    EXPECT_NE(message.find(std::strerror(ENOENT)), std::string::npos) << message;
}

// Refused when it opens, before any work is done for it.
TEST(OutputFile, ATargetThatIsAFolderIsRefusedAtOnceAndLeftAlone)
{
    const TempFolder folder;
    fs::create_directories(folder / "taken" / "inside");
    EXPECT_EQ(ProblemOf([&] { toolbox::OutputFile out((folder / "taken").string()); }), FileProblem::Directory);
    EXPECT_TRUE(fs::is_directory(folder / "taken" / "inside"));
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"taken"});
}

// A second output to a file being written is refused, while the first is written and once it is
// in place; once the first is done the file is free again.
TEST(OutputFile, AFileBeingWrittenIsRefusedToASecondOutput)
{
    const TempFolder folder;
    const std::string path = (folder / "live").string();
    WriteFile(path, "old");
    {
        toolbox::OutputFile first(path);
        first.Write(std::string_view("first\n"));
        first.Publish();
        std::string message;
        EXPECT_EQ(ProblemOf([&] { toolbox::OutputFile second(path); }, &message), FileProblem::InUse);
        EXPECT_EQ(message.find(path + ": "), 0u) << message;
        first.Commit();
    }
    EXPECT_EQ(ReadFile(path), "first\n");
    toolbox::OutputFile again(path);
    again.Write(std::string_view("again"));
    again.Commit();
    EXPECT_EQ(ReadFile(path), "again");
}

// One that started while the other was still unpublished is refused when it would take the name.
TEST(OutputFile, AFileTakenWhileWritingIsNotReplaced)
{
    const TempFolder folder;
    const std::string path = (folder / "live").string();
    toolbox::OutputFile late(path);
    late.Write(std::string_view("late"));
    toolbox::OutputFile first(path);
    first.Write(std::string_view("first"));
    first.Publish();
    EXPECT_EQ(ProblemOf([&] { late.Commit(); }), FileProblem::InUse);
    first.Commit();
    EXPECT_EQ(ReadFile(path), "first");
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"live"});
}

// A device cannot be replaced by a file: it is written straight into, and stays a device.
TEST(OutputFile, ADeviceIsWrittenInPlace)
{
#ifdef _WIN32
    const std::string device = "NUL";
#else
    const std::string device = "/dev/null";
#endif
    toolbox::OutputFile out(device);
    EXPECT_FALSE(out.CanCutBack()) << "what a device took stays taken";
    out.Write(std::string(100000, 'n'));
    out.Commit();
#ifndef _WIN32
    EXPECT_TRUE(fs::is_character_file(device));
#endif
    EXPECT_EQ(ReadFile(device), "");
}

TEST(OutputFile, TheStandardOutputIsWrittenInPlace)
{
    EXPECT_FALSE(toolbox::OutputFile::StandardOutput()->CanCutBack());
    const auto out = toolbox::OutputFile::StandardOutput();
    EXPECT_EQ(out->Path(), "<stdout>");
    out->Write(std::string_view(""));
    out->Commit();
}

#ifndef _WIN32
// A FIFO opened for reading without waiting, to see what reached it.
// What a descriptor that never waits has to read now.
std::string ReadAvailable(int fd)
{
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(got));
    return bytes;
}

class Fifo {
public:
    explicit Fifo(const fs::path& path) : path_(path)
    {
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    ~Fifo()
    {
        if (reader_ >= 0) close(reader_);
    }
    void Read() { reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK); }
    std::string Received() const { return ReadAvailable(reader_); }

private:
    fs::path path_;
    int reader_ = -1;
};

void WriteText(const fs::path& path, std::string_view text)
{
    toolbox::WriteWholeFile(path.string(), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

TEST(OutputFile, AFifoWithAReaderIsWrittenInPlace)
{
    const TempFolder folder;
    Fifo fifo(folder / "pipe");
    fifo.Read();
    WriteText(folder / "pipe", "through");
    EXPECT_EQ(fifo.Received(), "through");
    EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
}

volatile std::sig_atomic_t handledBefore = 0;

struct EndingSignal {
    const char* Name;
    int Signal;
    bool StandardOutput = false;  // a pipe there, whose descriptor waits, instead of a FIFO
};

class AWaitForAStalledReader : public testing::TestWithParam<EndingSignal> {};

// Writes more than the reader's pipe holds to a reader that takes nothing, with the signal raised
// meanwhile; exits 0 when the write failed as given up, the handler ran and the reader kept what
// it took.
[[noreturn]] void WriteUntilTheSignal(const fs::path& folder, const EndingSignal& c)
{
    static int signal = 0;
    signal = c.Signal;
    std::signal(signal, [](int) { handledBefore = 1; });
    platform::native::EndStreamWaitsOnTermination(true);
    Fifo fifo(folder / "pipe");
    fifo.Read();
    int piped[2] = {-1, -1};
    if (c.StandardOutput && (pipe(piped) != 0 || dup2(piped[1], STDOUT_FILENO) < 0)) std::exit(2);
    const auto out = c.StandardOutput ? toolbox::OutputFile::StandardOutput()
                                      : std::make_unique<toolbox::OutputFile>((folder / "pipe").string());
    // Raised before the wait or during it, the write ends the same way.
    std::thread signaller([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(getpid(), signal);
    });
    const std::string text(1 << 20, 'a');
    const auto problem = ProblemOf([&] {
        out->Write(text);
        out->Flush();
    });
    signaller.join();
    if (c.StandardOutput) fcntl(piped[0], F_SETFL, O_NONBLOCK);
    const std::string taken = c.StandardOutput ? ReadAvailable(piped[0]) : fifo.Received();
    const bool prefix = taken.size() < text.size() && text.starts_with(taken);
    std::exit(problem == FileProblem::Abandoned && handledBefore == 1 && prefix ? 0 : 1);
}

// The window program's way: its own handler only asks its loop to end, which a write waiting for
// a reader that stalls would never get back to. The signal ends the wait, the handler still runs,
// and the reader keeps what it took. In a child of its own: the signal ends such waits for good.
TEST_P(AWaitForAStalledReader, EndsOnTheSignal)
{
    const TempFolder folder;
    EXPECT_EXIT(WriteUntilTheSignal(folder.Path(), GetParam()), ::testing::ExitedWithCode(0), "");
}

const EndingSignal EndingSignals[] = {
    {"Sigterm", SIGTERM}, {"Sigint", SIGINT}, {"Sighup", SIGHUP}, {"SigtermAtThePipedStandardOutput", SIGTERM, true}};
INSTANTIATE_TEST_SUITE_P(Cases, AWaitForAStalledReader, testing::ValuesIn(EndingSignals), CaseName());

// Refused at once instead of waiting for a reader that may never come.
TEST(OutputFile, AFifoWithoutAReaderIsRefusedAtOnce)
{
    const TempFolder folder;
    Fifo fifo(folder / "pipe");
    std::string message;
    EXPECT_EQ(ProblemOf([&] { toolbox::OutputFile out((folder / "pipe").string()); }, &message), FileProblem::NoReader);
    EXPECT_EQ(message, (folder / "pipe").string() + ": 読み手のいないパイプです");
    EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
}

// A link to a FIFO or a device is a link: replaced by the file, and nothing reaches what it
// points to.
TEST(OutputFile, ALinkToAFifoIsReplacedAndTheFifoGetsNothing)
{
    const TempFolder folder;
    Fifo fifo(folder / "pipe");
    fifo.Read();
    fs::create_symlink(folder / "pipe", folder / "out");
    WriteText(folder / "out", "new");
    EXPECT_EQ(fifo.Received(), "");
    EXPECT_FALSE(fs::is_symlink(folder / "out"));
    EXPECT_EQ(ReadFile(folder / "out"), "new");
}

TEST(OutputFile, ALinkToADeviceIsReplacedAndTheDeviceKept)
{
    const TempFolder folder;
    fs::create_symlink("/dev/null", folder / "out");
    WriteText(folder / "out", "new");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_FALSE(fs::is_symlink(folder / "out"));
    EXPECT_EQ(ReadFile(folder / "out"), "new");
}

struct ModeCase {
    const char* Name;
    mode_t Mode;
};

class ReplacedFileKeeps : public testing::TestWithParam<ModeCase> {};

TEST_P(ReplacedFileKeeps, ItsPermissionBits)
{
    const TempFolder folder;
    WriteFile(folder / "out", "old");
    ASSERT_EQ(chmod((folder / "out").c_str(), GetParam().Mode), 0);
    WriteText(folder / "out", "new");
    struct stat status {};
    ASSERT_EQ(stat((folder / "out").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, GetParam().Mode);
    EXPECT_EQ(ReadFile(folder / "out"), "new");
}

const ModeCase Modes[] = {{"OwnerOnly", 0600}, {"GroupReads", 0640}, {"Executable", 0755}, {"AllRead", 0644}};

INSTANTIATE_TEST_SUITE_P(Modes, ReplacedFileKeeps, testing::ValuesIn(Modes), CaseName());

// The lock goes with the program: a recorder that was killed leaves its file free.
TEST(OutputFile, ALockIsReleasedWhenItsProgramDies)
{
    const TempFolder folder;
    const std::string path = (folder / "live").string();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        toolbox::OutputFile held(path);
        held.Write(std::string_view("held"));
        held.Publish();
        const char done = 1;
        if (write(ready[1], &done, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    EXPECT_EQ(ProblemOf([&] { toolbox::OutputFile out(path); }), FileProblem::InUse);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    WriteText(path, "free");
    EXPECT_EQ(ReadFile(path), "free");
}

// A link planted at the output's name is replaced, never written through.
TEST(OutputFile, ALinkAtTheTargetIsReplacedAndItsTargetKept)
{
    const TempFolder folder;
    WriteFile(folder / "precious", "keep me");
    fs::create_symlink(folder / "precious", folder / "out");
    const std::string text = "new";
    toolbox::WriteWholeFile((folder / "out").string(),
                             {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    EXPECT_EQ(ReadFile(folder / "precious"), "keep me");
    EXPECT_FALSE(fs::is_symlink(folder / "out"));
    EXPECT_EQ(ReadFile(folder / "out"), "new");
}
#endif

TEST(OutputFile, AFullDiskFailsNamingTheFileAndKeepsTheOldOne)
{
    const test_support::SmallDisk disk("64k");
    if (!disk.Ready()) GTEST_SKIP() << "no small file system can be mounted here";
    WriteFile(disk / "out", "old");
    std::string message;
    EXPECT_EQ(ProblemOf(
                  [&] {
                      toolbox::OutputFile out((disk / "out").string());
                      out.Write(std::string(1 << 20, 'z'));
                      out.Commit();
                  },
                  &message),
              FileProblem::Write);
    EXPECT_EQ(message, (disk / "out").string() + ": ファイルに書き込めません (" + std::strerror(ENOSPC) + ")");
    EXPECT_EQ(ReadFile(disk / "out"), "old");
    EXPECT_EQ(FolderNames(disk.Path()), std::vector<std::string>{"out"});
}

}  // namespace
