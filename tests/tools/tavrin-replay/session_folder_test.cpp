#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tools/tavrin-replay/replay_session.h"

namespace {

namespace fs = std::filesystem;

// The runner plays from its data folder without moving the process out of its own: the form is
// told the folder, spelt as the system spells it, and the frames load their pictures from it.
TEST(SessionFolder, TheFormStartsInTheDataFolderAndTheProcessStaysWhereItWas)
{
    const fs::path before = fs::current_path();
    const fs::path roundabout = fs::path(TAVRIN_BINARY_DIR) / "tests" / "..";
    std::istringstream text("2 right\n");
    replay::Session session(replay::ParseScript(text), {roundabout.string(), 256, 224});
    EXPECT_EQ(session.Form().BaseDir, fs::canonical(TAVRIN_BINARY_DIR).string());
    EXPECT_EQ(fs::current_path(), before);

    int frames = 0;
    session.Run(2, [&](const replay::FrameView&) {
        EXPECT_EQ(fs::current_path(), before);
        ++frames;
    });
    EXPECT_EQ(frames, 2);
    EXPECT_TRUE(session.Form().Playing);
}

}  // namespace
