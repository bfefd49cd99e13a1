/*
 * Checks what an output file leaves on the disk by writing through it and then reading the folder
 * back. Until Commit or Publish the target keeps its old contents while the new ones go to a
 * temporary in the same folder; afterwards the target holds them and the temporary is gone.
 * Listing the folder with Names shows that nothing extra stayed behind, and ProblemOf turns a
 * thrown FileError into values that can be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "support/picture_fixtures.h"
#include "platform/file_error.h"
#include "platform/output_file.h"
#include "support/small_disk.h"

namespace {

namespace fs = std::filesystem;
using picture_test::ReadFile;
using picture_test::TempFolder;
using picture_test::WriteFile;
using platform::FileProblem;

// The directory iterator promises no order, so the names are sorted to compare with a fixed list.
// Folders are listed as well as files.
std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Gives nothing when the action succeeds, and then leaves the message as it was. An exception of
// another type is not caught here and fails the test.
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
        platform::OutputFile out((folder / "out").string());
        EXPECT_EQ(ReadFile(folder / "out"), "old") << "the target is untouched while writing";
        out.Write(std::string(100000, 'a'));
        out.Write(std::string_view("end"));
        out.Commit();
    }
    EXPECT_EQ(ReadFile(folder / "out"), std::string(100000, 'a') + "end");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"out"});
}

TEST(OutputFile, WithoutCommitTheOldFileStaysAndTheTemporaryGoes)
{
    const TempFolder folder;
    WriteFile(folder / "out", "old");
    {
        platform::OutputFile out((folder / "out").string());
        out.Write(std::string(200000, 'b'));
        // The flush sends the bytes on before the block ends, so the destructor has a temporary
        // with contents to discard, not just an unwritten buffer.
        out.Flush();
    }
    EXPECT_EQ(ReadFile(folder / "out"), "old");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"out"});
}

TEST(OutputFile, PublishPutsTheFileInPlaceAndLaterWritesAppend)
{
    const TempFolder folder;
    WriteFile(folder / "live", "old");
    platform::OutputFile out((folder / "live").string());
    out.Write(std::string_view("line 1\n"));
    out.Publish();
    EXPECT_EQ(ReadFile(folder / "live"), "line 1\n");
    // Publish leaves the output open on the file now in place, so this line goes after the first
    // one; it is looked for only after Flush.
    out.Write(std::string_view("line 2\n"));
    out.Flush();
    EXPECT_EQ(ReadFile(folder / "live"), "line 1\nline 2\n");
    out.Write(std::string_view("line 3\n"));
    out.Commit();
    EXPECT_EQ(ReadFile(folder / "live"), "line 1\nline 2\nline 3\n");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"live"});
}

TEST(OutputFile, OutputsOpenAtOnceInOneFolderNeverShareATemporary)
{
    const TempFolder folder;
    std::vector<std::unique_ptr<platform::OutputFile>> outputs;
    for (int i = 0; i < 50; ++i) {
        outputs.push_back(std::make_unique<platform::OutputFile>((folder / "same").string()));
        outputs.back()->Write(std::to_string(i));
    }
    // Nothing is committed yet and "same" does not exist, so these 50 names are all temporaries;
    // two outputs sharing one would make the count smaller.
    EXPECT_EQ(Names(folder.Path()).size(), 50u);
    outputs[17]->Commit();
    // Destroying the 49 uncommitted outputs must remove their own temporaries without touching the
    // file that number 17 put in place.
    outputs.clear();
    EXPECT_EQ(ReadFile(folder / "same"), "17");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"same"});
}

TEST(OutputFile, AFolderThatIsNotThereIsNamed)
{
    const TempFolder folder;
    const std::string path = (folder / "missing" / "out").string();
    std::string message;
    // The constructor alone has to fail, before anything is written. The message must start with
    // the path as it was given, hence the position 0 below.
    EXPECT_EQ(ProblemOf([&] { platform::OutputFile out(path); }, &message), FileProblem::Create);
    EXPECT_EQ(message.find(path + ": "), 0u) << message;
    EXPECT_NE(message.find(std::strerror(ENOENT)), std::string::npos) << message;
}

TEST(OutputFile, ATargetThatIsAFolderIsRefusedAtCommitAndLeftAlone)
{
    const TempFolder folder;
    // The folder is not empty, so finding "inside" afterwards shows that nothing was cleared away
    // to make room for the file.
    fs::create_directories(folder / "taken" / "inside");
    EXPECT_EQ(ProblemOf([&] {
                  platform::OutputFile out((folder / "taken").string());
                  out.Write(std::string_view("x"));
                  out.Commit();
              }),
              FileProblem::Replace);
    EXPECT_TRUE(fs::is_directory(folder / "taken" / "inside"));
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"taken"});
}

// A device cannot be replaced by a file: it is written straight into, and stays a device.
TEST(OutputFile, ADeviceIsWrittenInPlace)
{
#ifdef _WIN32
    const std::string device = "NUL";
#else
    const std::string device = "/dev/null";
#endif
    platform::OutputFile out(device);
    out.Write(std::string(100000, 'n'));
    out.Commit();
#ifndef _WIN32
    // Renaming a temporary over this name would have left a regular file here.
    EXPECT_TRUE(fs::is_character_file(device));
#endif
    EXPECT_EQ(ReadFile(device), "");
}

#ifndef _WIN32
// A link planted at the output's name is replaced, never written through.
TEST(OutputFile, ALinkAtTheTargetIsReplacedAndItsTargetKept)
{
    const TempFolder folder;
    WriteFile(folder / "precious", "keep me");
    fs::create_symlink(folder / "precious", folder / "out");
    const std::string text = "new";
    platform::WriteWholeFile((folder / "out").string(),
                             {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    EXPECT_EQ(ReadFile(folder / "precious"), "keep me");
    // is_symlink looks at the name itself without following it, so this tells a replaced link from
    // one that was written through.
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
                      platform::OutputFile out((disk / "out").string());
                      // 1 << 20 is 1048576 bytes, far more than the disk holds. Whether the space
                      // runs out in Write or only in Commit, both are inside the action and must
                      // report the same problem.
                      out.Write(std::string(1 << 20, 'z'));
                      out.Commit();
                  },
                  &message),
              FileProblem::Write);
    EXPECT_EQ(message, (disk / "out").string() + ": ファイルに書き込めません (" + std::strerror(ENOSPC) + ")");
    EXPECT_EQ(ReadFile(disk / "out"), "old");
    EXPECT_EQ(Names(disk.Path()), std::vector<std::string>{"out"});
}

}  // namespace
