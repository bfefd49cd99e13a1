#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>

#include "platform/whole_file.h"
#include "program/script_check.h"
#include "support/cases.h"

// The check of a script handed to the page to watch: what --replay would play, with its frame
// count, and what it would refuse, named after the player's file in the reader's words.
namespace {

namespace fs = std::filesystem;

struct CheckCase {
    const char* Name;
    std::string Text;
    long Frames;           // 0: refused
    const char* Refusal;   // the start of the refusal
};

class ScriptCheck : public testing::TestWithParam<CheckCase> {
protected:
    void SetUp() override
    {
        // ctest runs the cases side by side, and other builds' runs may share the folder.
        path_ = fs::temp_directory_path() /
                ("tavrin-script-check-" + std::string(GetParam().Name) + "-" + std::to_string(std::random_device{}()) + ".txt");
    }
    void TearDown() override { fs::remove(path_); }

    fs::path path_;
};

TEST_P(ScriptCheck, PlaysWhatReplayPlaysAndRefusesTheRest)
{
    const CheckCase& c = GetParam();
    std::ofstream(path_, std::ios::binary) << c.Text;
    const program::ScriptCheck check = program::CheckScript(path_.string(), "mine.txt", c.Text.size());
    EXPECT_EQ(check.Frames, c.Frames);
    if (c.Frames > 0) {
        EXPECT_EQ(check.Refusal, "");
    } else {
        EXPECT_EQ(check.Refusal.rfind(c.Refusal, 0), 0u) << check.Refusal;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptCheck,
                         testing::Values(CheckCase{"Plain", "# a comment\n30\n20 left x\n", 50, ""},
                                         CheckCase{"Pad", "10 pad.x=-32768 pad.b3\n", 10, ""},
                                         CheckCase{"Empty", "", 0, "mine.txt: ファイルが空です"},
                                         CheckCase{"OnlyComments", "# nothing\n\n", 0, "mine.txt: 再生するフレームがありません"},
                                         CheckCase{"ControlByte", "30\n10 left\x07\n", 0, "mine.txt:2: byte 0x07 at line 2"},
                                         CheckCase{"Binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), 0, "mine.txt:1: the frame count"},
                                         CheckCase{"UnknownToken", "30\n5 jump\n", 0, "mine.txt:2: unknown token"},
                                         CheckCase{"BadCount", "0 left\n", 0, "mine.txt:1: the frame count"}),
                         CaseName());

// A file over the limit is refused by its size alone: nothing of it is read.
TEST(ScriptCheckSize, OverTheLimitIsRefusedWithoutReadingIt)
{
    const program::ScriptCheck check =
        program::CheckScript("/no/such/folder/script.txt", "big.txt", platform::MaxWholeFileSize + 1);
    EXPECT_EQ(check.Frames, 0);
    EXPECT_EQ(check.Refusal.rfind("big.txt: ファイルが大きすぎます", 0), 0u) << check.Refusal;
}

TEST(ScriptCheckSize, AFileThatIsGoneIsRefusedWithTheReason)
{
    const program::ScriptCheck check = program::CheckScript("/no/such/folder/script.txt", "gone.txt", 10);
    EXPECT_EQ(check.Frames, 0);
    EXPECT_EQ(check.Refusal.rfind("gone.txt: ", 0), 0u) << check.Refusal;
    EXPECT_GT(check.Refusal.size(), std::string("gone.txt: ").size());
}

}  // namespace
