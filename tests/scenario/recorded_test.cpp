/*
 * Replays each script through a session, gathers one text of trace lines and one of sound cues,
 * and compares them with the recorded files. Each script runs twice, with and without pixels,
 * against the same trace; the cues are compared in the run with pixels. When traces differ, the
 * first differing line and position are turned into a frame number, a key path and the two values,
 * so a failure names the field instead of printing whole traces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sound/cue_log.h"
#include "tools/tavrin-replay/replay_session.h"
#include "support/cases.h"

// Every script in tests/scripts is replayed and its trace compared byte for byte with the one
// recorded in tests/traces, its cue list with tests/sounds; scripts/regenerate-traces rewrites
// them after a deliberate change.
namespace {

namespace fs = std::filesystem;

const fs::path Scripts = fs::path(TAVRIN_SOURCE_DIR) / "tests" / "scripts";
const fs::path Traces = fs::path(TAVRIN_SOURCE_DIR) / "tests" / "traces";
const fs::path Sounds = fs::path(TAVRIN_SOURCE_DIR) / "tests" / "sounds";

std::vector<std::string> ScriptNames()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Scripts))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    // A directory iterator gives its entries in no set order; sorting keeps the order of the tests
    // stable.
    std::sort(names.begin(), names.end());
    return names;
}

// A newline ends a line rather than starting another, so "a\n" and "a" both give one line;
// FirstDifference falls back on its last message for that case.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Replay {
    std::string Trace;
    std::string Cues;
};

// pixels false: drawn as a run that keeps no picture draws, touching no pixel.
Replay Replayed(const fs::path& scriptFile, bool pixels)
{
    std::ifstream in(scriptFile);
    replay::Script script = replay::ParseScript(in);
    // Read before the script is moved into the session, as it can't be relied on afterwards.
    const long frames = script.FrameCount();
    replay::Session session(std::move(script), {TAVRIN_BINARY_DIR, platform::SceneWidth, platform::SceneHeight, pixels});
    Replay replayed;
    // One watcher serves all frames of a run and is new for the next run, so nothing it keeps
    // passes from one replay to another.
    sound::CueWatcher cues;
    session.Run(frames, [&](const replay::FrameView& view) {
        replayed.Trace += replay::TraceLine(view.Frame, view.Form, view.Draws) + '\n';
        replayed.Cues += sound::CueLines(view.Frame, cues.Watch(view.Form));
    });
    return replayed;
}

std::string Recording(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // An absent file gives a text of its own, so the comparison fails and shows why, and an empty
    // recording stays distinct from an absent one.
    if (!in) return "(missing)";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The key path ("hero.Y", "shots[1].X") of the value that holds position `at` of a trace line.
std::string KeyPathAt(const std::string& line, std::size_t at)
{
    // One open brace or bracket: an array counts its elements in Index, an object keeps the latest
    // quoted text in Key.
    struct Level {
        bool Array;
        int Index;
        std::string Key;
    };
    std::vector<Level> levels;
    // Stops before `at`, so the levels left open are those that enclose the position. In
    // {"shots":[{"X":1},{"X":2.5}]} with `at` in 2.5 they are shots, index 1 and X, which gives
    // shots[1].X.
    for (std::size_t i = 0; i < at && i < line.size(); ++i) {
        const char c = line[i];
        if (c == '{' || c == '[') {
            levels.push_back({c == '[', 0, ""});
        } else if ((c == '}' || c == ']') && !levels.empty()) {
            levels.pop_back();
        } else if (c == ',' && !levels.empty() && levels.back().Array) {
            ++levels.back().Index;
        } else if (c == '"') {
            // Jumps to the closing quote, so that brackets and commas within quoted text do not
            // count as structure.
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos) break;
            if (!levels.empty() && !levels.back().Array) levels.back().Key = line.substr(i + 1, end - i - 1);
            i = end;
        }
    }
    std::string path;
    for (const Level& level : levels) {
        if (level.Array)
            path += "[" + std::to_string(level.Index) + "]";
        else if (!level.Key.empty())
            path += (path.empty() ? "" : ".") + level.Key;
    }
    return path;
}

// The value text around position `at`: from the last separator before it to the next after it.
std::string ValueAt(const std::string& line, std::size_t at)
{
    // The search starts one before `at` because the difference may lie on the separator itself:
    // with 1, against 15, it is at the comma, and the value wanted is the 1 before it.
    const std::size_t from = line.find_last_of(":,[{", at == 0 ? 0 : at - 1);
    const std::size_t start = from == std::string::npos ? 0 : from + 1;
    // With `at` 0 on an opening brace, start is already 1; taking the larger keeps end from
    // falling before start. Where no separator follows, the value runs to the line's end.
    const std::size_t end = std::min(line.find_first_of(",]}", std::max(at, start)), line.size());
    return line.substr(start, std::min<std::size_t>(end - start, 80));
}

std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    const std::vector<std::string> want = Lines(expected), got = Lines(actual);
    for (std::size_t n = 0; n < std::min(want.size(), got.size()); ++n) {
        if (want[n] == got[n]) continue;
        // Stops at the end of the shorter line, so `at` may equal its length but never exceeds
        // either. Up to there both lines are the same, so the key path found in the expected one
        // holds for both.
        const auto at = static_cast<std::size_t>(
            std::mismatch(want[n].begin(), want[n].end(), got[n].begin(), got[n].end()).first - want[n].begin());
        return "first difference in frame " + std::to_string(n + 1) + ", key " + KeyPathAt(want[n], at)
               + ": expected '" + ValueAt(want[n], at) + "', played '" + ValueAt(got[n], at) + "'";
    }
    // Reached when all shared lines are equal, so one text merely goes on longer than the other.
    if (want.size() != got.size())
        return "the recorded trace has " + std::to_string(want.size()) + " frames, the replay "
               + std::to_string(got.size());
    return "the texts differ in line endings";
}

class Recorded : public testing::TestWithParam<std::string> {};

TEST_P(Recorded, ReplaysToItsRecordedTraceAndCues)
{
    const std::string& name = GetParam();
    std::ifstream in(Traces / (name + ".jsonl"), std::ios::binary);
    ASSERT_TRUE(in) << "no recorded trace for tests/scripts/" << name << ".txt: run scripts/regenerate-traces";
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Both runs must give the same trace, draws included. A mismatch is added as a failure without
    // ending the test, so the second run is still reported.
    for (const bool pixels : {true, false}) {
        const Replay actual = Replayed(Scripts / (name + ".txt"), pixels);
        if (actual.Trace != expected)
            ADD_FAILURE() << name << (pixels ? "" : " without pixels") << ": " << FirstDifference(expected, actual.Trace)
                          << " (after a deliberate change run scripts/regenerate-traces)";
        if (pixels) {
            EXPECT_EQ(actual.Cues, Recording(Sounds / (name + ".jsonl")))
                << name << "'s cues (after a deliberate change run scripts/regenerate-traces)";
        }
    }
}

// A new script becomes a test of its own with no change here, and fails until its trace is
// recorded.
INSTANTIATE_TEST_SUITE_P(Scripts, Recorded, testing::ValuesIn(ScriptNames()),
                         [](const auto& info) { return TestName(info.param); });

// The difference report itself, on made-up lines.
TEST(RecordedReport, NamesTheFrameAndTheKeyOfTheFirstDifference)
{
    const std::string a = "{\"frame\":1,\"hero\":{\"X\":50}}\n{\"frame\":2,\"hero\":{\"X\":51,\"Y\":2},\"shots\":[]}\n";
    const std::string b = "{\"frame\":1,\"hero\":{\"X\":50}}\n{\"frame\":2,\"hero\":{\"X\":51,\"Y\":3},\"shots\":[]}\n";
    EXPECT_EQ(FirstDifference(a, b), "first difference in frame 2, key hero.Y: expected '2', played '3'");

    // The lines part after "2.", in the middle of the number, yet the report must show both values
    // whole.
    const std::string c = "{\"shots\":[{\"X\":1},{\"X\":2.5}]}\n";
    const std::string d = "{\"shots\":[{\"X\":1},{\"X\":2.25}]}\n";
    EXPECT_EQ(FirstDifference(c, d), "first difference in frame 1, key shots[1].X: expected '2.5', played '2.25'");

    EXPECT_EQ(FirstDifference(a, a.substr(0, a.find('\n') + 1)),
              "the recorded trace has 2 frames, the replay 1");
}

}  // namespace
