#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_error.h"
#include "support/cases.h"
#include "support/folder_names.h"
#include "support/picture_fixtures.h"
#include "toolbox/files/commit_together.h"
#include "toolbox/files/output_file.h"
#include "toolbox/files/output_folder.h"

// Several outputs of one run put in place as one: when a later one cannot take its name, every
// earlier one's old file or folder is back, byte for byte, and nothing is left beside them.
namespace {

namespace fs = std::filesystem;
using picture_test::ReadFile;
using picture_test::TempFolder;
using picture_test::WriteFile;
using test_support::FolderNames;

std::span<const std::uint8_t> Bytes(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool Frame(const std::string& name) { return name.starts_with("f"); }

// The old target at a, a file or a folder holding one file, and its new output.
std::unique_ptr<toolbox::StagedOutput> Output(const fs::path& a, bool folder)
{
    if (folder) {
        fs::create_directories(a);
        WriteFile(a / "f1", "old frame");
        auto out = std::make_unique<toolbox::OutputFolder>(a.string(), Frame, false);
        out->Write("f1", Bytes("new frame"));
        return out;
    }
    WriteFile(a, "old file");
    auto out = std::make_unique<toolbox::OutputFile>(a.string());
    out->Write(std::string("new file"));
    return out;
}

std::string Old(const fs::path& a, bool folder) { return folder ? ReadFile(a / "f1") : ReadFile(a); }

struct GroupCase {
    const char* Name;
    bool FirstIsFolder;
    bool SecondIsFolder;
    bool Finish;  // committed, or published as a live file is
};

class CommitTogether : public testing::TestWithParam<GroupCase> {};

#ifndef _WIN32
// The second's folder is gone by the time the outputs take their names (as when another user's
// file, or root's, cannot be replaced): the first is put back. (Windows removes no folder that
// holds a file still open, the new one being written there.)
TEST_P(CommitTogether, PutsTheFirstBackWhenTheSecondCannotTakeItsName)
{
    const GroupCase& c = GetParam();
    const TempFolder folder;
    fs::create_directories(folder / "later");
    auto first = Output(folder / "first", c.FirstIsFolder);
    auto second = Output(folder / "later" / "second", c.SecondIsFolder);
    fs::remove_all(folder / "later");
    try {
        toolbox::CommitTogether({first.get(), second.get()}, c.Finish);
        ADD_FAILURE() << "the second output took a name in a folder that is gone";
    } catch (const platform::FileError& error) {
        EXPECT_EQ(error.Path(), (folder / "later" / "second").string());
    }
    EXPECT_EQ(Old(folder / "first", c.FirstIsFolder), c.FirstIsFolder ? "old frame" : "old file");
    first.reset();
    second.reset();
    EXPECT_EQ(FolderNames(folder.Path()), std::vector<std::string>{"first"}) << "nothing kept or staged is left";
}
#endif

TEST_P(CommitTogether, PutsEveryOneInPlaceAndKeepsNothingAside)
{
    const GroupCase& c = GetParam();
    const TempFolder folder;
    auto first = Output(folder / "first", c.FirstIsFolder);
    auto second = Output(folder / "second", c.SecondIsFolder);
    toolbox::CommitTogether({first.get(), nullptr, second.get()}, c.Finish);
    first.reset();
    second.reset();
    EXPECT_EQ(Old(folder / "first", c.FirstIsFolder), c.FirstIsFolder ? "new frame" : "new file");
    EXPECT_EQ(Old(folder / "second", c.SecondIsFolder), c.SecondIsFolder ? "new frame" : "new file");
    EXPECT_EQ(FolderNames(folder.Path()), (std::vector<std::string>{"first", "second"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, CommitTogether,
                         testing::Values(GroupCase{"TwoFiles", false, false, true},
                                         GroupCase{"TwoLiveFiles", false, false, false},
                                         GroupCase{"AFileThenAFolder", false, true, true},
                                         GroupCase{"AFolderThenAFile", true, false, true}),
                         CaseName());

// A file that came into the folder while its new frames were written is someone's: the folder
// is not replaced, even when forced, and the file is named.
TEST(OutputFolder, KeepsAFileThatCameInDuringTheRun)
{
    const TempFolder folder;
    fs::create_directories(folder / "out");
    WriteFile(folder / "out" / "f1", "old frame");
    toolbox::OutputFolder out((folder / "out").string(), Frame, true);
    out.Write("f1", Bytes("new frame"));
    WriteFile(folder / "out" / "notes.txt", "written meanwhile");
    try {
        out.Commit();
        ADD_FAILURE() << "the folder was replaced";
    } catch (const platform::FileError& error) {
        EXPECT_EQ(error.Problem(), platform::FileProblem::ForeignFiles);
        EXPECT_NE(std::string(error.what()).find("notes.txt"), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadFile(folder / "out" / "notes.txt"), "written meanwhile");
    EXPECT_EQ(ReadFile(folder / "out" / "f1"), "old frame");
}

#ifndef _WIN32
TEST(OutputFolder, KeepsTheOldFoldersMode)
{
    const TempFolder folder;
    fs::create_directories(folder / "out");
    fs::permissions(folder / "out", fs::perms::owner_all);
    toolbox::OutputFolder out((folder / "out").string(), Frame, false);
    out.Write("f1", Bytes("new frame"));
    out.Commit();
    EXPECT_EQ(fs::status(folder / "out").permissions() & fs::perms::mask, fs::perms::owner_all);
}
#endif

// A folder that cannot give its name to another is refused before anything is written.
TEST(OutputFolder, RefusesTheCurrentFolderAndItsParent)
{
    for (const char* name : {".", "..", "./", "/"}) {
        try {
            toolbox::OutputFolder out(name, Frame, true);
            ADD_FAILURE() << name << " was taken";
        } catch (const platform::FileError& error) {
            EXPECT_NE(std::string(error.what()).find("cannot be replaced"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
