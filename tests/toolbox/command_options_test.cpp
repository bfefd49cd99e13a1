/*
 * Runs argument lists through toolbox::ParseCommandLine against two small tables and checks either
 * the parsed result or the exact text of the UsageError it throws. Each case pairs a table and its
 * arguments with one of those outcomes, and a single parameterized test picks its checks by
 * whether the case holds a refusal. The same tables then feed UsageLine and HelpText, whose
 * wording and layout are checked.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "toolbox/command_line/command_options.h"
#include "support/cases.h"

// The one command-line reader both programs use: a table of options, one rule for a repeat,
// --OPTION=VALUE, -h/--help and --version.
namespace {

// The second field is the placeholder printed in the usage, as in [--trace FILE], and the third
// the noun a refusal uses, as in "--trace needs a file". Both are null for a switch, which refuses
// a value.
constexpr toolbox::OptionRow Options[] = {
    {"--trace", "FILE", "a file", "write the trace"},
    {"--loud", nullptr, nullptr, "say more"},
};

constexpr toolbox::CommandLine WithOperand{
    .Program = "prog", .Options = Options, .Operand = "SCRIPT", .OperandNoun = "script", .OperandHelp = "the script"};
// With no operand fields set, a bare argument is refused as unexpected, while an empty argument
// list is read.
constexpr toolbox::CommandLine WithoutOperand{.Program = "prog", .Options = Options};

// When Refusal is set the later fields are ignored, since the test returns before it compares
// them.
struct ParseCase {
    const char* Name;
    const toolbox::CommandLine* Table;
    std::vector<std::string> Args;
    const char* Refusal;  // nullptr: read
    const char* Trace;    // the value of --trace when read; nullptr: not given
    const char* Operand;  // nullptr: none
    bool Loud = false;
    bool Help = false;
    bool Version = false;
};

class ParseCommandLine : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLine, ReadsTheArgumentsOrRefusesThemWithTheReason)
{
    const ParseCase& c = GetParam();
    if (c.Refusal != nullptr) {
        try {
            toolbox::ParseCommandLine(*c.Table, c.Args);
            FAIL() << "read, not refused";
        } catch (const toolbox::UsageError& error) {
            EXPECT_STREQ(error.what(), c.Refusal);
        }
        return;
    }
    const toolbox::ParsedCommandLine parsed = toolbox::ParseCommandLine(*c.Table, c.Args);
    EXPECT_EQ(parsed.Has("--trace"), c.Trace != nullptr);
    // A missing option reads as an empty string, which a given one cannot have, as an empty value
    // is refused.
    EXPECT_EQ(parsed.Value("--trace"), c.Trace != nullptr ? c.Trace : "");
    EXPECT_EQ(parsed.Operand.value_or("(none)"), c.Operand != nullptr ? c.Operand : "(none)");
    EXPECT_EQ(parsed.Has("--loud"), c.Loud);
    EXPECT_EQ(parsed.Help, c.Help);
    EXPECT_EQ(parsed.Version, c.Version);
}

const toolbox::CommandLine* const Op = &WithOperand;
const toolbox::CommandLine* const NoOp = &WithoutOperand;

// Position matters in two places. Help ends the reading, so --bogus after --help is ignored but
// before it is reported. A value starting with two dashes is refused as an argument of its own,
// yet taken after an equals sign: --trace --loud lacks its file, --trace=--t gives --t. The first
// equals sign splits name from value, so --trace=a=b gives a=b.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseCommandLine,
    testing::Values(
        ParseCase{"ValueAfterTheName", Op, {"--trace", "t.txt", "s.txt"}, nullptr, "t.txt", "s.txt"},
        ParseCase{"ValueAfterAnEqualsSign", Op, {"s.txt", "--trace=t.txt"}, nullptr, "t.txt", "s.txt"},
        ParseCase{"ValueHoldingAnEqualsSign", Op, {"--trace=a=b", "s"}, nullptr, "a=b", "s"},
        ParseCase{"DashIsAValueAndAnOperand", Op, {"--trace", "-", "-"}, nullptr, "-", "-"},
        ParseCase{"ValueStartingWithOneDash", Op, {"--trace", "-t", "s"}, nullptr, "-t", "s"},
        ParseCase{"DoubleDashValueAfterEquals", Op, {"--trace=--t", "s"}, nullptr, "--t", "s"},
        ParseCase{"Switch", Op, {"--loud", "s"}, nullptr, nullptr, "s", true},
        ParseCase{"ShortHelpNeedsNoOperand", Op, {"-h"}, nullptr, nullptr, nullptr, false, true},
        ParseCase{"HelpEndsTheReading", Op, {"--help", "--bogus"}, nullptr, nullptr, nullptr, false, true},
        ParseCase{"VersionNeedsNoOperand", Op, {"--version"}, nullptr, nullptr, nullptr, false, false, true},
        ParseCase{"ErrorsBeforeHelpAreReported", Op, {"--bogus", "--help"}, "unknown option --bogus", nullptr, nullptr},
        ParseCase{"UnknownOption", Op, {"s", "--frames", "3"}, "unknown option --frames", nullptr, nullptr},
        ParseCase{"UnknownOptionWithValue", Op, {"--frames=3", "s"}, "unknown option --frames", nullptr, nullptr},
        ParseCase{"UnknownShortOption", Op, {"-x", "s"}, "unknown option -x", nullptr, nullptr},
        ParseCase{"ValueMissingAtTheEnd", Op, {"s", "--trace"}, "--trace needs a file", nullptr, nullptr},
        ParseCase{"ValueEmpty", Op, {"--trace", "", "s"}, "--trace needs a file", nullptr, nullptr},
        ParseCase{"ValueEmptyAfterEquals", Op, {"--trace=", "s"}, "--trace needs a file", nullptr, nullptr},
        ParseCase{"OptionWhereTheValueShouldBe", Op, {"--trace", "--loud", "s"}, "--trace needs a file", nullptr,
                  nullptr},
        ParseCase{"RepeatedOption", Op, {"--trace", "a", "--trace=b", "s"}, "--trace is given twice", nullptr, nullptr},
        ParseCase{"RepeatedSwitch", Op, {"--loud", "--loud", "s"}, "--loud is given twice", nullptr, nullptr},
        ParseCase{"SwitchWithAValue", Op, {"--loud=yes", "s"}, "--loud takes no value", nullptr, nullptr},
        ParseCase{"HelpWithAValue", Op, {"--help=1"}, "--help takes no value", nullptr, nullptr},
        ParseCase{"NoOperand", Op, {"--loud"}, "no script given", nullptr, nullptr},
        ParseCase{"TwoOperands", Op, {"a", "b"}, "more than one script: 'b'", nullptr, nullptr},
        ParseCase{"OperandWhereNoneIsTaken", NoOp, {"a"}, "unexpected argument 'a'", nullptr, nullptr},
        ParseCase{"NothingWhereNoneIsNeeded", NoOp, {}, nullptr, nullptr, nullptr}),
    CaseName());

TEST(CommandLineHelp, UsageListsEveryOptionThenHelpAndVersionThenTheOperand)
{
    // The whole line is compared, so the order is fixed: the table's rows as listed, then
    // --version, --help and the operand, unbracketed because it is required.
    EXPECT_EQ(toolbox::UsageLine(WithOperand), "usage: prog [--trace FILE] [--loud] [--version] [--help] SCRIPT");
    EXPECT_EQ(toolbox::UsageLine(WithoutOperand), "usage: prog [--trace FILE] [--loud] [--version] [--help]");
}

TEST(CommandLineHelp, HelpStartsWithTheUsageAndLinesUpEveryArgumentsText)
{
    const std::string help = toolbox::HelpText(WithOperand);
    // A backward search from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(help.rfind(toolbox::UsageLine(WithOperand) + "\n\n", 0), 0u) << help;
    // The texts share a column set by the longest label: an indent of 2, the 12 characters of
    // --trace FILE and a gap of 2 put each text after 16 characters. --loud, at 6, is followed by
    // 8 spaces.
    for (const char* line : {"  SCRIPT        the script\n", "  --trace FILE  write the trace\n", "  --loud        say more\n",
                             "  --version     print the version and exit\n", "  -h, --help    print this help and exit\n"})
        EXPECT_NE(help.find(line), std::string::npos) << line << " in\n" << help;
    EXPECT_NE(help.find("given once"), std::string::npos) << "the rule for a repeat is told";
}

}  // namespace
