/*
 * Plays short scripts through the tavrin-replay program and checks what a user gets back: exit
 * status, error line, trace and pictures. Replay takes the options and the script's text and
 * leaves that text in script.txt; without --trace the trace comes back as standard output, one
 * JSON object a frame. Several tests run the program twice and compare the two traces, so they
 * hold no recorded trace that would need renewing when the game changes.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "program/version.h"
#include "support/runner_fixture.h"
#include "support/cases.h"

// The runner program as a user meets it: its command line, exit status, error line, trace and
// pictures.
namespace {

namespace fs = std::filesystem;
using runner_test::Lines;
using runner_test::Outcome;
using runner_test::ReadAll;
using runner_test::Runner;

// The text of one key's value in a trace line, e.g. Field(line, "AxisX") gives "1".
std::string Field(const std::string& line, const std::string& key)
{
    // A text search, not a JSON parser: the quotes and the colon keep a key from matching part of
    // a longer one. The value ends at the next comma or brace, which suits plain numbers: in
    // {"frame":3,"AxisX":1} the key frame gives 3. An absent key gives an empty string, which no
    // expected value here equals.
    const std::string tag = "\"" + key + "\":";
    const std::size_t at = line.find(tag);
    if (at == std::string::npos) return "";
    const std::size_t from = at + tag.size();
    return line.substr(from, line.find_first_of(",}", from) - from);
}

// A bad script: status 2, one line naming the script's line and what is wrong, no trace.
struct BadScript {
    const char* Name;
    const char* Script;
    // Counted from 1 over all the lines of the file, comments and blank ones included.
    int Line;
    const char* Says;  // a piece of the message
};

class RunnerBadScript : public Runner, public testing::WithParamInterface<BadScript> {};

TEST_P(RunnerBadScript, ExitsWith2AndOneLineNamingTheScriptLine)
{
    const BadScript& c = GetParam();
    const Outcome run = Replay("", c.Script);
    EXPECT_EQ(run.Status, 2);
    EXPECT_TRUE(run.Out.empty());
    const std::vector<std::string> lines = Lines(run.Err);
    ASSERT_EQ(lines.size(), 1u) << run.Err;
    EXPECT_NE(lines[0].find("script.txt:" + std::to_string(c.Line) + ":"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.Says), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Scripts, RunnerBadScript,
                         testing::Values(BadScript{"UnknownToken", "10\n3 right jump\n", 2, "jump"},
                                         BadScript{"CountZero", "# comment\n\n0 right\n", 3, "'0'"},
                                         BadScript{"PadXAbove", "5\n1 pad.x=32768\n", 2, "pad.x=32768"},
                                         BadScript{"PadXBelow", "1 pad.x=-32769\n", 1, "pad.x=-32769"},
                                         BadScript{"CarriageReturnsEndLines", "10\r3 right\r\r2 jump\r", 4, "'jump'"},
                                         BadScript{"CrLfIsOneLineEnd", "10\r\n3 right\r\n2 jump\r\n", 3, "'jump'"},
                                         BadScript{"BidiOverrideShownEscaped", "1 z\xe2\x80\xaeright\n", 1,
                                                   "'zU+202Eright'"},
                                         BadScript{"ZeroWidthSpaceShownEscaped", "1 \xe2\x80\x8bz\n", 1, "'U+200Bz'"},
                                         BadScript{"InvalidUtf8ShownEscaped", "1 \xff\xc3(\n", 1, "'\\xff\\xc3('"},
                                         BadScript{"C1ControlShownEscaped", "\xc2\x9b" "2J 1\n", 1, "'U+009B2J'"}),
                         CaseName());

TEST_F(Runner, ABadCommandLineExitsWith2AndOneLine)
{
    const Outcome run = Replay("--no-such-option", "3\n");
    EXPECT_EQ(run.Status, 2);
    EXPECT_TRUE(run.Out.empty());
    EXPECT_EQ(Lines(run.Err).size(), 1u) << run.Err;
}

// A recording another version made still plays, to the same trace, after one warning.
TEST_F(Runner, ARecordingOfAnotherVersionPlaysAfterOneWarning)
{
    // The expected trace: the same script without the line that tells which version recorded it.
    const Outcome plain = Replay("", "30\n20 right\n");
    const Outcome other = Replay("", "# recorded by tavrin 0.0.1 (Linux, GCC 12.2.0, Release) on 2026-01-01\n30\n20 right\n");
    EXPECT_EQ(other.Status, 0);
    EXPECT_EQ(other.Out, plain.Out);
    std::string warning = other.Err;
    std::erase(warning, '\r');  // Windows' standard error ends lines with CR LF
    EXPECT_EQ(warning, "tavrin-replay: warning: the recording was made by tavrin 0.0.1, this is " TAVRIN_VERSION
                         "; it plays, but the game may have changed since\n");
    // With the version equal there is no warning, though the rest of the line is not the same as
    // above.
    const Outcome same = Replay("", "# recorded by tavrin " TAVRIN_VERSION " (Linux) on 2026-01-01\n30\n20 right\n");
    EXPECT_EQ(same.Err, "");
}

TEST_F(Runner, ADataFolderWithoutPicturesExitsWith1AndWritesNoTrace)
{
    fs::create_directories(dir_ / "data" / "image");
    const Outcome run = Replay("--data \"" + (dir_ / "data").string() + "\"", "3\n");
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.Out.empty()) << "no frame completed";
    EXPECT_NE(run.Err.find("normal.dxg"), std::string::npos) << run.Err;
}

TEST_F(Runner, FramesPastTheScriptsEndHoldNothing)
{
    const Outcome run = Replay("--frames 6", "3 right z\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 6u);
    for (int n = 0; n < 6; ++n) {
        const std::string& line = lines[n];
        // n counts from 0 and frames from 1: frames 1 to 3 are the script's, 4 to 6 lie past its
        // end.
        const bool held = n < 3;
        EXPECT_EQ(Field(line, "frame"), std::to_string(n + 1));
        EXPECT_EQ(Field(line, "AxisX"), held ? "1" : "0") << "frame " << n + 1;
        EXPECT_EQ(Field(line, "Btn0"), held ? "1" : "0") << "frame " << n + 1;
        EXPECT_EQ(Field(line, "AxisY"), "0");
        EXPECT_EQ(Field(line, "Btn1"), "0");
    }
    // lines[3] is frame 4, the first without Z, where the release has to show.
    EXPECT_EQ(Field(lines[3], "Release0"), "1") << "Z let go after the script's last frame";
}

TEST_F(Runner, FramesBeforeTheScriptsEndStopThere)
{
    const Outcome all = Replay("", "4 right\n");
    const Outcome two = Replay("--frames 2", "4 right\n");
    ASSERT_EQ(two.Status, 0) << two.Err;
    const std::vector<std::string> lines = Lines(all.Out);
    ASSERT_EQ(lines.size(), 4u);
    // Lines drops the line ends, so they are put back here. Stopping early must not change the
    // frames that did run.
    EXPECT_EQ(two.Out, lines[0] + "\n" + lines[1] + "\n");
}

TEST_F(Runner, TraceFileHoldsWhatStandardOutputWouldAndStandardInputReadsTheScript)
{
    const Outcome toOut = Replay("", "5 left\n");
    const fs::path file = dir_ / "trace.jsonl";
    const Outcome toFile = Replay("--trace \"" + file.string() + "\"", "5 left\n");
    ASSERT_EQ(toFile.Status, 0) << toFile.Err;
    EXPECT_TRUE(toFile.Out.empty());
    EXPECT_EQ(ReadAll(file), toOut.Out);

    // The script argument "-" means standard input, fed from the script.txt the last Replay left.
    // The command starts in the build folder, as no --data is given, and writes to a file of its
    // own for the comparison.
    const std::string command = "cd \"" TAVRIN_BINARY_DIR "\" && \"" TAVRIN_BINARY_DIR "/tavrin-replay\" - <\""
                                + (dir_ / "script.txt").string() + "\" >\"" + (dir_ / "stdin-out").string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadAll(dir_ / "stdin-out"), toOut.Out);
}

// Each presented frame as a picture of the whole client area.
struct ClientCase {
    const char* Name;
    // Empty for the row that checks the size used when --client is not given.
    const char* Option;
    int Width, Height;
};

class RunnerPictures : public Runner, public testing::WithParamInterface<ClientCase> {};

TEST_P(RunnerPictures, HaveTheClientAreasSize)
{
    const ClientCase& c = GetParam();
    const fs::path pictures = dir_ / "png";
    const Outcome run = Replay(std::string(c.Option) + " --png \"" + pictures.string() + "\"", "2\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
    for (const char* name : {"frame-00001.png", "frame-00002.png"}) {
        int width = 0, height = 0, channels = 0;
        // stbi_info reads the size from the file's header without decoding the picture.
        ASSERT_TRUE(stbi_info((pictures / name).string().c_str(), &width, &height, &channels)) << name;
        EXPECT_EQ(width, c.Width) << name;
        EXPECT_EQ(height, c.Height) << name;
    }
    // The script has 2 frames, so a third picture would be one too many.
    EXPECT_FALSE(fs::exists(pictures / "frame-00003.png"));
}

INSTANTIATE_TEST_SUITE_P(Client, RunnerPictures,
                         testing::Values(ClientCase{"Standard", "", 256, 224},
                                         ClientCase{"Double", "--client 512x448", 512, 448}), CaseName());

}  // namespace
