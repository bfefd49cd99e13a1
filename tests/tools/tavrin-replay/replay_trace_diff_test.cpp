/*
 * Builds small traces, one JSON object per frame, and feeds them to TraceFields, which flattens a
 * line into named values, and to DiffTraces, which compares two named lists of lines. DiffTraces
 * returns whether they differ and writes its report to a stream; the tests look for expected lines
 * in that report. Input it cannot compare ends in a TraceDiffError that names the file and line.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/cases.h"
#include "tools/tavrin-replay/replay_trace_diff.h"
#include "tools/tavrin-replay/replay_trace_fields.h"

// The trace diff: fields named by their path (a shot by its slot), the frames and fields that
// differ with both values, --max, the summary, and what it refuses.
namespace {

// The value of x is pasted in unquoted, so a case controls the exact digits of the number. With
// shots left out, the array is empty and yields no fields.
std::string Line(long frame, const char* x, const char* shots = "")
{
    return "{\"frame\":" + std::to_string(frame) + ",\"input\":{\"AxisX\":0},\"hero\":{\"X\":" + x
           + ",\"Alive\":true},\"shots\":[" + shots + "],\"draws\":[{\"pattern\":1,\"x\":2}]}";
}

TEST(TraceFields, AreNamedByTheirPathAndAShotByItsSlot)
{
    // Fields come in the order of the line. The slot becomes the index of a shot and is not listed
    // as a field itself, while draws are indexed by position.
    const std::vector<replay::TraceField> fields = replay::TraceFields(Line(7, "40.5", "{\"slot\":3,\"X\":1.25}"));
    std::vector<std::string> named;
    for (const replay::TraceField& field : fields) named.push_back(field.Name + "=" + field.Value);
    EXPECT_EQ(named, (std::vector<std::string>{"frame=7", "input.AxisX=0", "hero.X=40.5", "hero.Alive=true",
                                               "shots[3].X=1.25", "draws[0].pattern=1", "draws[0].x=2"}));
}

struct DiffCase {
    const char* Name;
    std::vector<std::string> Before, After;
    // How many differing frames are listed in detail; the summary still counts the rest.
    long Most;
    bool Differ;
    std::vector<std::string> Told;  // lines the output holds, in this order
};

class TraceDiff : public testing::TestWithParam<DiffCase> {};

TEST_P(TraceDiff, TellsTheFramesAndFieldsThatDiffer)
{
    const DiffCase& c = GetParam();
    std::ostringstream out;
    EXPECT_EQ(replay::DiffTraces({"a.jsonl", c.Before}, {"b.jsonl", c.After}, c.Most, out), c.Differ);
    std::size_t at = 0;
    for (const std::string& told : c.Told) {
        // Each search starts where the last match ended, which enforces the order but allows other
        // lines in between. The added newline makes the expected text run to the end of its line,
        // so a longer value is not accepted.
        const std::size_t found = out.str().find(told + "\n", at);
        EXPECT_NE(found, std::string::npos) << "no '" << told << "' after column " << at << " of:\n" << out.str();
        // After a miss the position stays put, so the remaining lines are still looked for.
        if (found != std::string::npos) at = found + told.size();
    }
}

// Shots are matched by slot, not by place in the array: the same X in slots 0 and 2 gives two
// differences, each with (none) on one side. A frame found in one trace only counts as differing
// and adds to the total, hence 1 of 2. With a limit of 1, frame 1 alone is listed, yet the summary
// says 3 of 3.
INSTANTIATE_TEST_SUITE_P(
    Traces, TraceDiff,
    testing::Values(
        DiffCase{"Same", {Line(1, "1"), Line(2, "2")}, {Line(1, "1"), Line(2, "2")}, 20, false,
                 {"a.jsonl and b.jsonl are the same: 2 frames"}},
        DiffCase{"OneField",
                 {Line(1, "1"), Line(2, "40.5"), Line(3, "3")},
                 {Line(1, "1"), Line(2, "41"), Line(3, "3")},
                 20,
                 true,
                 {"first difference: frame 2", "frame 2 hero.X 40.5 -> 41",
                  "1 of 3 frames differ, from frame 2 to frame 2 (frames in a.jsonl: 3, in b.jsonl: 3)"}},
        DiffCase{"AShotThatCameAndWent",
                 {Line(1, "1", "{\"slot\":0,\"X\":5}")},
                 {Line(1, "1", "{\"slot\":2,\"X\":5}")},
                 20,
                 true,
                 {"frame 1 shots[0].X 5 -> (none)", "frame 1 shots[2].X (none) -> 5"}},
        DiffCase{"AFrameOnlyInOne", {Line(1, "1")}, {Line(1, "1"), Line(2, "2")}, 20, true,
                 {"frame 2 only in b.jsonl", "1 of 2 frames differ, from frame 2 to frame 2 (frames in a.jsonl: 1, in b.jsonl: 2)"}},
        DiffCase{"MaxFrames",
                 {Line(1, "1"), Line(2, "2"), Line(3, "3")},
                 {Line(1, "9"), Line(2, "8"), Line(3, "7")},
                 1,
                 true,
                 {"frame 1 hero.X 1 -> 9", "(--max 1: the other differing frames are not listed)",
                  "3 of 3 frames differ, from frame 1 to frame 3 (frames in a.jsonl: 3, in b.jsonl: 3)"}}),
    CaseName());

struct RefusalCase {
    const char* Name;
    // Only the second trace is bad, so the message has to name b.jsonl.
    std::vector<std::string> After;
    const char* Message;
};

class TraceDiffRefuses : public testing::TestWithParam<RefusalCase> {};

TEST_P(TraceDiffRefuses, NamingTheFileAndLine)
{
    std::ostringstream out;
    try {
        replay::DiffTraces({"a.jsonl", {Line(1, "1"), Line(2, "2")}}, {"b.jsonl", GetParam().After}, 20, out);
        ADD_FAILURE() << "no refusal";
    } catch (const replay::TraceDiffError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().Message), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, TraceDiffRefuses,
    testing::Values(RefusalCase{"NotJson", {Line(1, "1"), "40 right"}, "b.jsonl:2: not a trace line"},
                    RefusalCase{"CutShort", {Line(1, "1").substr(0, 30)}, "b.jsonl:1: not a trace line"},
                    RefusalCase{"NoFrameFirst", {"{\"hero\":{\"X\":1}}"}, "b.jsonl:1: not a trace line: no frame"},
                    RefusalCase{"FramesOutOfOrder", {Line(2, "1"), Line(1, "1")}, "b.jsonl:2: frame 1 after frame 2"},
                    RefusalCase{"AnotherLayout",
                                {"{\"frame\":1,\"input\":{\"AxisX\":0},\"hero\":{\"X\":1,\"Speed\":2}}"},
                                "b.jsonl:1: a trace of another layout: 'hero.Speed'"}),
    CaseName());

}  // namespace
