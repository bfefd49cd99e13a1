#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/Unit1.h"
#include "support/ddidex_steps.h"
#include "platform/backends/headless/headless.h"
#include "support/picture_fixtures.h"
#include "support/cases.h"

namespace {

namespace fs = std::filesystem;

// The same failures in the game: its form, on the scripted devices, opens them while it loads and
// halts there with the report; the game's setting writes no log beside the program.
class FailingStepInTheGame : public ::testing::TestWithParam<StepCase> {
protected:
    void SetUp() override
    {
        RecordedHalts.clear();
        Ddidex::Halt = RecordHalt;
        platform.Clock().ProgramFolderPath = programFolder.Path().string();
        platform.Devices().AddController("Plain Pad", false);
        for (const std::string& call : GetParam().Failing) platform.Devices().Fail(call, dinput::DIERR_GENERIC);
    }
    void TearDown() override { Ddidex::Halt = Ddidex::HaltProgram; }

    picture_test::TempFolder programFolder;
    platform::headless::HeadlessPlatform platform;
};

TEST_P(FailingStepInTheGame, HaltsWhileTheFormLoads)
{
    const TForm1 form(platform);
    EXPECT_EQ(RecordedHalts, std::vector<std::string>{GetParam().Text + Code});
    EXPECT_FALSE(fs::exists(programFolder / "ddid.debug"));
    EXPECT_EQ(platform.Screen()->Flips, 0) << "before any frame";
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingStepInTheGame, ::testing::ValuesIn(StepCases), CaseName());

using FailingStepInTheGameDeathTest = FailingStepInTheGame;

// The text as a regular expression that matches only itself.
std::string Literally(const std::string& text)
{
    std::string pattern;
    for (const char c : text) {
        if (std::strchr("()[]{}.*+?^$|\\", c) != nullptr) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

TEST_P(FailingStepInTheGameDeathTest, EndsTheProgram)
{
    Ddidex::Halt = Ddidex::HaltProgram;
    EXPECT_EXIT(TForm1{platform}, ::testing::ExitedWithCode(EXIT_FAILURE), Literally(GetParam().Text + Code));
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingStepInTheGameDeathTest, ::testing::Values(StepCases[0], StepCases[7]),
                         CaseName());

// How the debug log comes to be unwritable, and what the report then raises. Break returns the
// program folder the log then goes into.
struct LogFault {
    const char* Name;
    std::function<fs::path(const fs::path& logFolder)> Break;
    const char* Message;
    int CountAfter;  // DebugCount once the report has failed
};

const LogFault LogFaults[] = {
    {"FolderIsAFile", [](const fs::path& folder) {
         picture_test::WriteFile(folder / "file", std::string_view("x"));
         return folder / "file";
     },
     "ddid.debug を開けません", 0},
    {"LogIsAFolder", [](const fs::path& folder) {
         fs::create_directory(folder / "ddid.debug");
         return folder;
     },
     "ddid.debug を開けません", 0},
#ifdef __linux__
    // sysfs takes no new files from anyone, root included.
    {"FolderNotWritable", [](const fs::path&) { return fs::path("/sys"); }, "ddid.debug を開けません: /sys", 0},
    // The file opens but takes no bytes: the line is counted, then lost.
    {"DiskFull", [](const fs::path& folder) {
         fs::create_symlink("/dev/full", folder / "ddid.debug");
         return folder;
     },
     "ddid.debug に書き込めません", 1},
#endif
};

struct LogPolicy {
    const char* Name;
    TDDIDDebugOption Option;
};

const LogPolicy LogPolicies[] = {
    {"Log", {dioDebugMessage}},
    {"LogAndHalt", {dioDebugMessage, dioHaltOnError}},
    {"LogAndRaise", {dioDebugMessage, dioExceptOnError}},
    {"EverySwitch", {dioDebugMessage, dioHaltOnError, dioExceptOnError}},
};

class UnwritableLog : public DdidexTest, public ::testing::WithParamInterface<std::tuple<LogFault, LogPolicy>> {};

// The log's own error leaves the report at once: it is the error raised (not EDDID), no halt
// follows, and Initialize stops at the step that failed.
TEST_P(UnwritableLog, RaisesItsOwnErrorInsteadOfTheReport)
{
    const auto& [fault, policy] = GetParam();
    system.ProgramFolderPath = fault.Break(logFolder).string();
    devices.Fail("keyboard.SetDataFormat", dinput::DIERR_INVALIDPARAM);
    try {
        Open(policy.Option);
        FAIL() << "no error";
    } catch (const EDDID& error) {
        FAIL() << "the report was raised: " << error.what();
    } catch (const platform::Error& error) {
        EXPECT_NE(std::string(error.what()).find(fault.Message), std::string::npos) << error.what();
    }
    EXPECT_EQ(Ddidex::DebugCount, fault.CountAfter);
    EXPECT_TRUE(RecordedHalts.empty());
    EXPECT_EQ(devices.Calls.back(), "keyboard.SetDataFormat");
    component.reset();
    EXPECT_EQ(devices.LiveObjects(), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableLog,
                         ::testing::Combine(::testing::ValuesIn(LogFaults), ::testing::ValuesIn(LogPolicies)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
                         });

#ifdef __linux__
// The log fills up after its first line and frees again: the line in between is lost, the count
// goes on, and the next line is appended to what the file holds.
TEST_F(DdidexTest, ALogThatFillsUpInARunLosesOnlyThatLine)
{
    TDDIDEX& ddid = Open({dioDebugMessage});
    ddid.DebugOut("a");
    const fs::path log = logFolder / "ddid.debug";
    fs::rename(log, logFolder / "kept");
    fs::create_symlink("/dev/full", log);
    EXPECT_THROW(ddid.DebugOut("b"), platform::Error);
    fs::remove(log);
    fs::rename(logFolder / "kept", log);
    ddid.DebugOut("c");
    EXPECT_EQ(Log(), "debug#00001 ... a\r\ndebug#00003 ... c\r\n");
}
#endif

}  // namespace
