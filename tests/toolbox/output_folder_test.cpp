/*
 * Checks that files written through an OutputFolder gather in a fresh folder and reach the target
 * in one step at Commit. Each test builds an OutputFolder on a target inside a temporary folder or
 * a small mounted disk, calls Write, then either commits or lets the object go out of scope. The
 * outcome is judged by listing the target and the folder around it. Most of these checks come
 * after an inner block has closed, because leftovers can only be judged once the destructor has
 * run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_error.h"
#include "toolbox/files/output_folder.h"
#include "support/folder_names.h"
#include "support/picture_fixtures.h"
#include "support/small_disk.h"

namespace {

namespace fs = std::filesystem;
using picture_test::ReadFile;
using picture_test::TempFolder;
using picture_test::WriteFile;
using platform::FileProblem;
using test_support::FolderNames;

// On Commit the old f-old goes away, as its name passes this test and it was not written again.
bool Owned(const std::string& name) { return name.starts_with("f"); }

// The result is a view into the text, so the string has to live until the call that reads it
// returns.
std::span<const std::uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(OutputFolder, FilesWrittenAreSeenInTheTargetOnlyOnceCommitted)
{
    const TempFolder folder;
    fs::create_directories(folder / "out");
    WriteFile(folder / "out" / "f-old", "old");
    {
        toolbox::OutputFolder out((folder / "out").string(), Owned, false);
        const std::string big(300000, 'b');
        out.Write("f1", Bytes("one"));
        out.Write("f2", Bytes(big));
        EXPECT_EQ(FolderNames(folder / "out"), std::vector<std::string>{"f-old"})
            << "the target is untouched until Commit";
        // Fresh() is where a file stands before Commit, already in full.
        EXPECT_EQ(ReadFile(fs::path(out.Fresh()) / "f2"), big);
        out.Commit();
    }
    EXPECT_EQ(FolderNames(folder / "out"), (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(ReadFile(folder / "out" / "f1"), "one");
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"out"}) << "nothing is left beside it";
}

TEST(OutputFolder, DroppedWithoutCommitLeavesTheTargetAndNothingElse)
{
    const TempFolder folder;
    {
        toolbox::OutputFolder out((folder / "out").string(), Owned, false);
        out.Write("f1", Bytes("one"));
    }
    // The target did not exist beforehand, so neither it nor the fresh folder may be here now.
    EXPECT_TRUE(FolderNames(folder.Path()).empty());
}

TEST(OutputFolder, ANameWrittenTwiceIsRefusedAndKeepsTheFirst)
{
    const TempFolder folder;
    toolbox::OutputFolder out((folder / "out").string(), Owned, false);
    out.Write("f1", Bytes("first"));
    try {
        out.Write("f1", Bytes("second"));
        ADD_FAILURE() << "the second write was taken";
    } catch (const platform::FileError& error) {
        // The refusal comes from creating the file, before any of its bytes are written, which is
        // why the first text survives to the Commit below.
        EXPECT_EQ(error.Problem(), FileProblem::Create);
        EXPECT_EQ(error.SystemError(), EEXIST);
        EXPECT_EQ(error.Path(), out.Fresh() + "/f1");
    }
    out.Commit();
    EXPECT_EQ(ReadFile(folder / "out" / "f1"), "first");
}

TEST(OutputFolder, AFullDiskNamesTheFileAndTheTargetKeepsItsFiles)
{
    const test_support::SmallDisk disk("64k");
    if (!disk.Ready()) GTEST_SKIP() << "no small file system can be mounted here";
    fs::create_directories(disk / "out");
    WriteFile(disk / "out" / "f-old", "old");
    {
        toolbox::OutputFolder out((disk / "out").string(), Owned, false);
        try {
            // 100 files of 4096 bytes are 409600 bytes, so the loop has to end by an exception.
            // Which file meets the full disk is left open, and the path is checked only up to its
            // f.
            for (int i = 0; i < 100; ++i) out.Write("f" + std::to_string(i), Bytes(std::string(4096, 'x')));
            ADD_FAILURE() << "400 KiB went into 64 KiB";
        } catch (const platform::FileError& error) {
            EXPECT_EQ(error.Problem(), FileProblem::Write);
            EXPECT_EQ(error.SystemError(), ENOSPC);
            EXPECT_TRUE(error.Path().starts_with(out.Fresh() + "/f")) << error.Path();
        }
    }
    EXPECT_EQ(FolderNames(disk / "out"), std::vector<std::string>{"f-old"});
    EXPECT_EQ(FolderNames(disk.Path()), std::vector<std::string>{"out"}) << "the fresh folder is gone";
}

}  // namespace
