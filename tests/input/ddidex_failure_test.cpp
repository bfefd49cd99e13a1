/*
 * Makes chosen DirectInput calls fail and checks what the component does about it: a numbered log
 * line, an EDDID exception or a halt, depending on its debug option. One parameterized test
 * crosses the opening steps with the option policies; the others pin down exact texts, the
 * numbering of log lines and the option switches. The counter, the switches and the halt function
 * belong to the Ddidex unit and not to one component, so they carry over from one component to the
 * next. Most tests see halts as entries in RecordedHalts, while the death tests install the real
 * one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/ddidex_steps.h"
#include "platform/fatal_error.h"

using namespace dinput;

namespace {

// Runs once for each pairing of a failing step and a policy. Without an exception, opening must
// carry on past the failure and leave the remaining devices usable.
TEST_P(FailingStep, LogsRaisesAndHaltsAsTheOptionSays)
{
    const Policy& rule = Rule();
    bool raised = false;
    try {
        Open(rule.Option);
    } catch (const EDDID& error) {
        raised = true;
        EXPECT_EQ(error.what(), Report());
    }
    EXPECT_EQ(raised, rule.Raises);
    EXPECT_EQ(LogExists(), rule.Logs);
    EXPECT_EQ(Log(), rule.Logs ? LogLine(1) : "");
    // One failing step gives one report, even when the later steps still run.
    EXPECT_EQ(Ddidex::DebugCount, rule.Logs ? 1 : 0);
    EXPECT_EQ(RecordedHalts, rule.Halts ? std::vector<std::string>{Report()} : std::vector<std::string>{});
    if (raised) {
        // Nothing after the failing call.
        EXPECT_EQ(devices.Calls.back(), Step().Failing.back());
    } else {
        // The next steps run; objects missing after the failure are skipped.
        ExpectUntouched();
        ExpectFinished();
        ExpectReads();
    }
    // The component outlives an exception thrown from Open, so it is destroyed here to show that
    // whatever was already opened gets released.
    component.reset();
    EXPECT_EQ(devices.LiveObjects(), 0) << "a half-opened controller is released too";
}

INSTANTIATE_TEST_SUITE_P(Ddidex, FailingStep, ::testing::Combine(::testing::ValuesIn(StepCases), ::testing::ValuesIn(Policies)),
                         [](const auto& info) {
                             // Test names must be unique within the suite, so the step name and
                             // the policy name are joined.
                             return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
                         });

using DdidexDeathTest = DdidexTest;

TEST_F(DdidexDeathTest, TheHaltEndsTheProgramNamingTheStep)
{
    // Puts the real halt in place, which ends the process. EXPECT_EXIT runs the statement in a
    // child process, so the test program itself goes on.
    Ddidex::Halt = Ddidex::HaltProgram;
    devices.Fail("keyboard.SetDataFormat", DIERR_INVALIDPARAM);
    // The pattern is anchored at both ends, so standard error must hold this one message and
    // nothing else. The parentheses of the message are escaped because they would otherwise form
    // groups.
    EXPECT_EXIT(Open({dioHaltOnError}), ::testing::ExitedWithCode(EXIT_FAILURE),
                "^DirectInputDeviceのデータフォーマット\\(キーボード\\)の指定に失敗しました"
                "\\(Error Code\\(80070057\\)\\)\n$");
}

// The program's fatal-error box, drawn here as brackets on standard error.
void BoxOnStandardError(const std::string& shown) { std::fprintf(stderr, "box[%s]\n", shown.c_str()); }

TEST_F(DdidexDeathTest, TheHaltIsShownInTheProgramsFatalErrorBoxAfterStandardError)
{
    Ddidex::Halt = Ddidex::HaltProgram;
    devices.Fail("dinput.CreateDevice(mouse)", DIERR_GENERIC);
    const auto open = [&] {
        // Installed inside the statement, so the box function is set only in the child process.
        platform::SetFatalErrorBox(BoxOnStandardError);
        Open({dioHaltOnError});
    };
    // The same text appears twice, first as a line of its own and then in the box, where it has no
    // line break before the closing bracket.
    EXPECT_EXIT(open(), ::testing::ExitedWithCode(EXIT_FAILURE),
                "^DirectInputDevice\\(マウス\\)の作成に失敗しました\\(Error Code\\(8004D000\\)\\)\n"
                "box\\[DirectInputDevice\\(マウス\\)の作成に失敗しました\\(Error Code\\(8004D000\\)\\)\\]\n$");
}

TEST_F(DdidexTest, TheLogLineOfTheKeyboardFormat)
{
    devices.Fail("keyboard.SetDataFormat", DIERR_INVALIDPARAM);
    Open({dioDebugMessage});
    EXPECT_EQ(Log(), "debug#00001 ... DirectInputDeviceのデータフォーマット(キーボード)の指定に失敗しました"
                     "(Error Code(80070057))\r\n");
}

// Both failures occur in one opening because neither stops it, giving numbers 1 and 2. A second
// Initialize appends 3 and 4 to the same file.
TEST_F(DdidexTest, LogNumberingRunsOnWithinARunAndRestartsWithTheNext)
{
    devices.Fail("keyboard.SetDataFormat", DIERR_INVALIDPARAM);
    devices.Fail("dinput.CreateDevice(mouse)", DIERR_GENERIC);
    const std::string keyboard = " ... DirectInputDeviceのデータフォーマット(キーボード)の指定に失敗しました(Error Code(80070057))\r\n";
    const std::string mouse = " ... DirectInputDevice(マウス)の作成に失敗しました(Error Code(8004D000))\r\n";
    TDDIDEX& ddid = Open({dioDebugMessage});
    EXPECT_EQ(Log(), "debug#00001" + keyboard + "debug#00002" + mouse);
    ddid.Initialize();
    EXPECT_EQ(Log(), "debug#00001" + keyboard + "debug#00002" + mouse + "debug#00003" + keyboard + "debug#00004" + mouse);

    // The next run of the program starts the file again.
    Ddidex::DebugCount = 0;
    // With the counter back at 0, the next report replaces the file: the four earlier lines are
    // gone and numbering begins at 1.
    ddid.Initialize();
    EXPECT_EQ(Log(), "debug#00001" + keyboard + "debug#00002" + mouse);

    // Five digits at least, more when the count needs them.
    Ddidex::DebugCount = 99999;
    ddid.DebugOut("x");
    EXPECT_TRUE(Log().ends_with("debug#100000 ... x\r\n"));
}

TEST_F(DdidexTest, ALogThatCannotBeOpenedStopsTheReport)
{
    // This folder does not exist, so the log file cannot be created. The error that follows leaves
    // before the counter advances and before the halt, although dioHaltOnError is set.
    system.ProgramFolderPath = (logFolder / "missing").string();
    devices.Fail("keyboard.SetDataFormat", DIERR_INVALIDPARAM);
    EXPECT_THROW(Open({dioDebugMessage, dioHaltOnError}), platform::Error);
    EXPECT_EQ(Ddidex::DebugCount, 0);
    EXPECT_TRUE(RecordedHalts.empty());
}

// Any nonzero code used here counts as a failure, including the positive 1, which a sign test like
// FAILED would let through. The hex digits are not padded, and -1 prints as FFFFFFFF.
TEST_F(DdidexTest, CheckResultFormatsTheCodeAsUnsignedUpperCaseHex)
{
    const struct {
        HRESULT Code;
        const char* Text;
    } cases[] = {
        {1, "t(Error Code(1))"},
        {0xABC, "t(Error Code(ABC))"},
        {DIERR_INVALIDPARAM, "t(Error Code(80070057))"},
        {-1, "t(Error Code(FFFFFFFF))"},
    };
    TDDIDEX& ddid = Open({dioExceptOnError});
    EXPECT_NO_THROW(ddid.CheckResult(0, "t"));
    for (const auto& c : cases) {
        try {
            ddid.CheckResult(c.Code, "t");
            // Without this line a code that raised nothing would pass unnoticed.
            ADD_FAILURE() << "no exception for " << c.Text;
        } catch (const EDDID& error) {
            EXPECT_STREQ(error.what(), c.Text);
        }
    }
}

// Each option decides what a failed device call does: a log line, an EDDID (which comes before the
// halt, so none follows), a halt.
TEST_F(DdidexTest, DebugOptionDecidesWhatAFailureDoes)
{
    // The columns repeat the flags in the option. In the last row Halt is true, yet no halt is
    // expected since the exception leaves first.
    const struct {
        TDDIDDebugOption Option;
        bool Halt, Message, Except;
    } cases[] = {
        {{}, false, false, false},
        {{dioHaltOnError}, true, false, false},
        {{dioDebugMessage}, false, true, false},
        {{dioExceptOnError}, false, false, true},
        {{dioHaltOnError, dioDebugMessage, dioExceptOnError}, true, true, true},
    };
    TDDIDEX first("DDIDEX1", devices, &window, system);
    // Construction applies the default.
    EXPECT_EQ(first.DebugOption(), TDDIDDebugOption{dioHaltOnError});
    EXPECT_TRUE(Ddidex::HaltOnErrorOn);
    for (const auto& c : cases) {
        first.SetDebugOption(c.Option);
        EXPECT_EQ(first.DebugOption(), c.Option);
        // The counter and the halt list keep growing from case to case, so each case compares
        // differences: values are taken before the call and subtracted afterwards.
        const int logged = Ddidex::DebugCount;
        const std::size_t halts = RecordedHalts.size();
        bool raised = false;
        try {
            first.CheckResult(DIERR_GENERIC, "t");
        } catch (const EDDID&) {
            raised = true;
        }
        const std::size_t halted = RecordedHalts.size() - halts;
        EXPECT_EQ(Ddidex::DebugCount - logged, c.Message ? 1 : 0) << "logged";
        EXPECT_EQ(raised, c.Except) << "raised";
        EXPECT_EQ(halted, c.Halt && !c.Except ? 1u : 0u) << "halted";
    }

    // The switches belong to the unit: a second component changes them, and Loaded applies the
    // first one's option again.
    first.SetDebugOption({dioDebugMessage});
    // Lets Loaded apply the option below without opening any device.
    first.AutoInitialize = false;
    // Constructing the second component applies its default, halt on and message off, and so
    // overrides what the first one had set.
    TDDIDEX second("DDIDEX2", devices, &window, system);
    EXPECT_TRUE(Ddidex::HaltOnErrorOn);
    EXPECT_FALSE(Ddidex::DebugMessageOn);
    first.Loaded();
    EXPECT_FALSE(Ddidex::HaltOnErrorOn);
    EXPECT_TRUE(Ddidex::DebugMessageOn);
}

}  // namespace
