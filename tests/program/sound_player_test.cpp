/*
 * Feeds whole replay runs, frame by frame, to a program::SoundPlayer whose way of opening an
 * output is a lambda of the fixture. The lambda counts its calls, keeps the fill function it is
 * given and returns a FakeOut, or null with a reason while available_ is false. The tests change
 * available_ and playing_ between runs, then compare the count, the mixer's state and the lines
 * told. Time is made up as well: a run counts on from the start it is given, so tries seconds
 * apart need no waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "program/sound_player.h"
#include "support/rise.h"
#include "tools/tavrin-replay/replay_session.h"

// The window program's sound player on a made-up audio output: when it opens the output, how it
// tells a missing one, and that frames run unseen play nothing.
namespace {

using Clock = program::SoundPlayer::Clock;
using namespace std::chrono_literals;

struct FakeOut : platform::AudioOut {
    explicit FakeOut(bool& playing) : Playing_(playing) {}
    bool Playing() const override { return Playing_; }
    // A reference, not a copy: the player owns the output once it is opened, and a test can still
    // stop it by clearing the fixture's playing_.
    bool& Playing_;
};

class SoundPlayerTest : public testing::Test {
protected:
    program::SoundPlayer Player(int volume, bool muted)
    {
        // Both lambdas capture the fixture, so the player must not outlive it; a local of the test
        // body does not.
        return program::SoundPlayer(
            [this](int rate, platform::AudioFill fill, std::string& why) -> std::unique_ptr<platform::AudioOut> {
                ++opened_;
                rate_ = rate;
                fill_ = std::move(fill);
                if (!available_) {
                    // The reason comes back in parentheses in the line told about the missing
                    // device.
                    why = "no such device";
                    return nullptr;
                }
                return std::make_unique<FakeOut>(playing_);
            },
            volume, muted, [this](const std::string& line) { told_.push_back(line); });
    }

    // The script's frames heard by the player, the first at start and each a second after the last.
    void Hear(program::SoundPlayer& player, const std::string& script, Clock::time_point start, bool heard = true)
    {
        std::istringstream in(script);
        // Each call makes a new session and begins at the script's first frame, while the player
        // keeps its state from the call before.
        replay::Session session(replay::ParseScript(in), {TAVRIN_BINARY_DIR, platform::SceneWidth, platform::SceneHeight, false});
        Clock::time_point now = start;
        session.Run(FrameCount(script), [&](const replay::FrameView& view) {
            if (heard)
                player.Heard(view.Form, now);
            else
                player.Unheard(view.Form);
            now += 1s;
        });
    }
    // The frames up to the hero's first landing, which cues its sound.
    static std::string ToTheLanding() { return std::to_string(OpeningLandingStep()) + "\n"; }
    static long FrameCount(const std::string& script)
    {
        std::istringstream in(script);
        return replay::ParseScript(in).FrameCount();
    }

    int opened_ = 0;
    int rate_ = 0;
    platform::AudioFill fill_;
    bool available_ = true;
    bool playing_ = true;
    std::vector<std::string> told_;
};

TEST_F(SoundPlayerTest, OpensAtTheFirstFrameAndPlaysItsCues)
{
    program::SoundPlayer player = Player(70, false);
    EXPECT_EQ(opened_, 0) << "opened before the game ran";
    Hear(player, ToTheLanding(), Clock::now());
    EXPECT_EQ(opened_, 1);
    EXPECT_EQ(rate_, sound::SampleRate);
    EXPECT_TRUE(player.Mixer().Sounding());
    std::vector<std::int16_t> samples(800);
    // Nothing pulls samples from a FakeOut, so the test calls the stored fill itself, as a device
    // would.
    fill_(samples.data(), samples.size());
    EXPECT_TRUE(std::any_of(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; }));
    EXPECT_TRUE(told_.empty());
}

TEST_F(SoundPlayerTest, MutedOrSilentItOpensNothingUntilMTurnsItOn)
{
    program::SoundPlayer muted = Player(70, true);
    // ToTheLanding ends its line, so more can be joined on: one frame with x, then ten with no
    // key.
    Hear(muted, ToTheLanding() + "1 x\n10\n", Clock::now());
    EXPECT_EQ(opened_, 0);
    EXPECT_FALSE(muted.Mixer().Sounding());
    // No frame runs between these calls: turning the sound on is enough to open the output.
    EXPECT_EQ(muted.ToggleMute(), "sound on (M)");
    EXPECT_EQ(opened_, 1);
    EXPECT_EQ(muted.ToggleMute(), "sound off (M)");
    EXPECT_TRUE(muted.Muted());

    program::SoundPlayer silent = Player(0, false);
    Hear(silent, ToTheLanding() + "1 x\n10\n", Clock::now());
    // Still the muted player's one opening: both players count in the same opened_, and the silent
    // one added none.
    EXPECT_EQ(opened_, 1);
}

// The keys dialog's volume: turned up from 0 in play the output opens at once; down to 0, nothing
// sounds.
TEST_F(SoundPlayerTest, TheVolumeSetInPlayOpensTheOutputOrSilencesIt)
{
    program::SoundPlayer player = Player(0, false);
    Hear(player, ToTheLanding(), Clock::now());
    EXPECT_EQ(opened_, 0);
    player.SetVolume(60);
    EXPECT_EQ(opened_, 1);
    // A run starts over from frame 1, so this is a single frame with x; its cue alone makes the
    // mixer sound.
    Hear(player, "1 x\n", Clock::now());
    EXPECT_TRUE(player.Mixer().Sounding());
    player.SetVolume(0);
    EXPECT_FALSE(player.Mixer().Sounding());
    std::vector<std::int16_t> samples(800);
    fill_(samples.data(), samples.size());
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; }));
    EXPECT_TRUE(told_.empty());
}

TEST_F(SoundPlayerTest, AMissingDeviceIsToldOnceAndTriedAgainAtACueSecondsLater)
{
    available_ = false;
    program::SoundPlayer player = Player(70, false);
    // Frames a second apart: frame 1, the landing (18 s on today), not the jump in the frame a
    // second after it.
    const Clock::time_point start = Clock::now();
    Hear(player, ToTheLanding() + "1 x\n", start);
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0], "no audio device (no such device); the game plays silently");
    // One try at frame 1 and one at the landing; the jump comes too soon after the landing for a
    // third.
    EXPECT_EQ(opened_, 2);
    EXPECT_FALSE(player.OutputOpen());
    available_ = true;
    // The last try was 18 s after start, so this run begins 42 s after it, long enough for the
    // player to try again.
    Hear(player, ToTheLanding(), start + 60s);
    EXPECT_TRUE(player.OutputOpen());
    EXPECT_EQ(told_.size(), 1u);
}

TEST_F(SoundPlayerTest, ADeviceThatGoesAwayIsToldAndOpenedAgainLater)
{
    program::SoundPlayer player = Player(70, false);
    const Clock::time_point start = Clock::now();
    Hear(player, ToTheLanding(), start);
    ASSERT_TRUE(player.OutputOpen());
    playing_ = false;
    Hear(player, ToTheLanding(), start + 100s);
    // The whole second run passed with the output stopped, yet the line was told once, not at each
    // frame.
    EXPECT_EQ(told_, std::vector<std::string>{"the audio device went away; the game plays on silently"});
    playing_ = true;
    Hear(player, ToTheLanding(), start + 200s);
    EXPECT_TRUE(player.OutputOpen());
    // Opening the output again is not announced.
    EXPECT_EQ(told_.size(), 1u);
}

TEST_F(SoundPlayerTest, FramesRunUnseenPlayNothing)
{
    program::SoundPlayer player = Player(70, false);
    Hear(player, ToTheLanding() + "1 x\n10\n", Clock::now(), false);
    EXPECT_FALSE(player.Mixer().Sounding());
}

}  // namespace
