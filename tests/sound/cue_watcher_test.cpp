#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scenario/scenario.h"
#include "sound/cue_log.h"
#include "sound/SoundTable.h"
#include "sound/cue_watcher.h"
#include "support/cases.h"

// The cues of scripts played through the real game, at the frames the scripts' moves make them.
namespace {

using sound::Cue;

struct Heard {
    long Frame;
    Cue What;
    bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& heard, std::ostream* os) { *os << heard.Frame << ' ' << sound::CueName(heard.What); }

struct Listened {
    std::vector<Heard> Cues;
    std::vector<std::int32_t> Hum;  // by frame from 1
};

Listened Listen(const std::string& scriptText)
{
    std::istringstream in(scriptText);
    replay::Script script = replay::ParseScript(in);
    const long frames = script.FrameCount();
    replay::Session session(std::move(script), {TAVRIN_BINARY_DIR, platform::SceneWidth, platform::SceneHeight, false});
    sound::CueWatcher watcher;
    Listened listened;
    session.Run(frames, [&](const replay::FrameView& view) {
        const sound::FrameSound frame = watcher.Watch(view.Form);
        for (const Cue cue : frame.Cues) listened.Cues.push_back({view.Frame, cue});
        listened.Hum.push_back(frame.Hum);
    });
    return listened;
}

std::vector<Heard> Only(const std::vector<Heard>& cues, std::initializer_list<Cue> kinds)
{
    std::vector<Heard> kept;
    std::ranges::copy_if(cues, std::back_inserter(kept),
                         [&](const Heard& heard) { return std::ranges::find(kinds, heard.What) != kinds.end(); });
    return kept;
}

std::string ScriptFile(const std::string& name)
{
    std::ifstream in(std::string(TAVRIN_SOURCE_DIR) + "/tests/scripts/" + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Cues, TheJumpIsHeardInTheFrameTheHeroLeavesTheGround)
{
    const std::string script = ScriptFile("walk-and-jump.txt");
    const Listened listened = Listen(script);
    const Played played(script);
    std::vector<Heard> leaves;
    for (long f = 2; f <= played.Count(); ++f)
        if (played.Hero(f - 1).OnGround && !played.Hero(f).OnGround && played.Hero(f).Y < played.Hero(f - 1).Y)
            leaves.push_back({f, Cue::Jump});
    // The first take-off is the script's first press of X, against the first block's side.
    const replay::Script keys = replay::ParseScript(script);
    long press = 1;
    while (press <= played.Count() && !keys.InputAt(press).X) ++press;
    ASSERT_FALSE(leaves.empty());
    EXPECT_EQ(leaves.front().Frame, press);
    EXPECT_EQ(Only(listened.Cues, {Cue::Jump}), leaves);
}

TEST(Cues, EachKindOfShotHasItsOwnCue)
{
    const Listened listened = Listen(ScriptFile("charge-and-fire.txt"));
    const std::vector<Heard> shots = Only(listened.Cues, {Cue::ShotNormal, Cue::ShotMedium, Cue::ShotCharged});
    ASSERT_GE(shots.size(), 6u);
    // Three quick presses; the fourth, refused, charges and lets go a medium shot; then a press
    // that fires at once, held to a charged shot.
    const std::vector<Heard> first = {{20, Cue::ShotNormal},  {22, Cue::ShotNormal},  {24, Cue::ShotNormal},
                                      {96, Cue::ShotMedium},  {116, Cue::ShotNormal}, {244, Cue::ShotCharged}};
    EXPECT_EQ(std::vector<Heard>(shots.begin(), shots.begin() + 6), first);
    // Every shot leaves the screen by the end.
    EXPECT_EQ(Only(listened.Cues, {Cue::ShotGone}).size(), shots.size());
}

// Short runs from the floor, each frame counted from the first landing.
struct CueCase {
    const char* Name;
    std::string Script;
    std::vector<Heard> Expected;  // every cue after the landing
};

const long Landed = route::Landed();

const CueCase CueCases[] = {
    {"StandingStill", route::OnFloor() + "40\n", {}},
    {"ASlide", route::OnFloor() + "1 down x\n30\n", {{Landed + 1, Cue::Slide}}},
    // Down with X held asks for one slide only: the press starts it.
    {"ASlideHeld", route::OnFloor() + "40 down x\n", {{Landed + 1, Cue::Slide}}},
    {"AFourthShotIsRefusedSilently", route::OnFloor() + "1 z\n1\n1 z\n1\n1 z\n1\n1 z\n1\n",
     {{Landed + 1, Cue::ShotNormal}, {Landed + 3, Cue::ShotNormal}, {Landed + 5, Cue::ShotNormal}}},
    // Held past both levels: one chime each, then a shot; cycling through the charged level
    // again while held chimes no more.
    {"AChargeHeldLong", route::OnFloor() + "300 z\n1\n",
     {{Landed + 1, Cue::ShotNormal},
      {Landed + 64, Cue::ChargeMedium},
      {Landed + 128, Cue::ChargeFull},
      {Landed + 301, Cue::ShotCharged}}},
    {"AChargeLetGoBelowTheMediumLevel", route::OnFloor() + "40 z\n1\n", {{Landed + 1, Cue::ShotNormal}}},
    // Jumped onto the first block, grabbed the ladder and climbed: a step at every climbing
    // picture, one each 8 steps.
    {"AClimb", route::BelowTheLadder() + "20 up\n",
     {{FrameCount(route::AgainstFirstBlock()) + 1, Cue::Jump},
      {FrameCount(route::OnFirstBlock()), Cue::Land},
      {FrameCount(route::BelowTheLadder()) + 1, Cue::LadderGrab},
      {FrameCount(route::BelowTheLadder()) + 9, Cue::LadderStep},
      {FrameCount(route::BelowTheLadder()) + 17, Cue::LadderStep}}},
};

class CueFromScript : public testing::TestWithParam<CueCase> {};

TEST_P(CueFromScript, IsHeardWhereTheGameDidIt)
{
    const CueCase& c = GetParam();
    const Listened listened = Listen(c.Script);
    std::vector<Heard> fromFloor;
    std::ranges::copy_if(listened.Cues, std::back_inserter(fromFloor), [](const Heard& h) { return h.Frame > Landed; });
    // The shots that leave the screen are the other test's.
    std::erase_if(fromFloor, [](const Heard& h) { return h.What == Cue::ShotGone; });
    EXPECT_EQ(fromFloor, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Scripts, CueFromScript, testing::ValuesIn(CueCases), CaseName());

TEST(Cues, TheFirstLandingIsHeardAndTheStartIsSilent)
{
    const Listened listened = Listen(route::OnFloor());
    EXPECT_EQ(listened.Cues, (std::vector<Heard>{{Landed, Cue::Land}}));
}

TEST(Hum, FollowsTheChargeFromItsStartAndStopsAsTheButtonIsLetGo)
{
    const Listened listened = Listen(route::OnFloor() + "100 z\n10\n");
    const auto hum = [&](long frame) { return listened.Hum.at(static_cast<std::size_t>(frame - 1)); };
    const long press = Landed + 1;
    EXPECT_EQ(hum(press), 0);
    // The charge counts from 2 in the frame of the press: the hum starts at its 16th frame held.
    EXPECT_EQ(hum(press + 13), 0);
    EXPECT_EQ(hum(press + 14), sound::Hum.HumFrom);
    EXPECT_EQ(hum(press + 99), 101);
    EXPECT_EQ(hum(press + 100), 0);
    EXPECT_EQ(hum(press + 109), 0);
}

TEST(Watcher, SkippedFramesAreNotHeard)
{
    std::istringstream in(route::OnFloor() + "1 x\n30\n");
    replay::Session session(replay::ParseScript(in), {TAVRIN_BINARY_DIR, platform::SceneWidth, platform::SceneHeight, false});
    sound::CueWatcher watcher;
    std::vector<Cue> heard;
    session.Run(Landed + 1, [&](const replay::FrameView& view) { watcher.Skip(view.Form); });
    session.Run(30, [&](const replay::FrameView& view) {
        for (const Cue cue : watcher.Watch(view.Form).Cues) heard.push_back(cue);
    });
    // The landing and the jump in the frame after it were skipped; the hop comes down again.
    EXPECT_EQ(heard, std::vector<Cue>{Cue::Land});
}

TEST(CueLog, OneJsonLinePerCue)
{
    EXPECT_EQ(sound::CueLines(7, {{Cue::ShotCharged, Cue::ShotGone}, 0}),
              "{\"frame\":7,\"cue\":\"shot-charged\"}\n{\"frame\":7,\"cue\":\"shot-gone\"}\n");
    EXPECT_EQ(sound::CueLines(8, {{}, 200}), "");
}

}  // namespace
