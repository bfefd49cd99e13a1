#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/error.h"
#include "tools/tavrin-replay/replay_apng.h"

// What the animation writer refuses; the file it writes is read by another decoder in
// apng_test.py.
namespace {

namespace fs = std::filesystem;

class Animation : public testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::path(TAVRIN_BINARY_DIR) / "apng-test" / testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    bool Empty() const { return fs::directory_iterator(dir_) == fs::directory_iterator(); }

    fs::path dir_;
};

TEST_F(Animation, FewerFramesThanAnnouncedAreNotPutInPlace)
{
    {
        replay::ApngWriter writer((dir_ / "a.png").string(), 2, 1);
        writer.Add(platform::Surface(4, 3));
        EXPECT_THROW(writer.Commit(), platform::Error);
    }
    EXPECT_TRUE(Empty()) << "neither the animation nor a temporary file";
}

// The frames are encoded beside the run: a bad one is refused by a later call, Commit at the
// latest, and the animation is not put in place.
TEST_F(Animation, AFrameOfAnotherSizeIsRefused)
{
    {
        replay::ApngWriter writer((dir_ / "a.png").string(), 2, 2);
        writer.Add(platform::Surface(4, 3));
        EXPECT_THROW(
            {
                writer.Add(platform::Surface(3, 4));
                writer.Commit();
            },
            platform::Error);
    }
    EXPECT_TRUE(Empty());
}

// A run whose colours outgrow a palette, however late, is written as RGB from its first frame on.
TEST_F(Animation, TooManyColoursForAPaletteAreWrittenAsRgb)
{
    const fs::path path = dir_ / "a.png";
    replay::ApngWriter writer(path.string(), 3, 1);
    platform::Surface frame(20, 15);
    writer.Add(frame);
    writer.Add(frame);
    for (int y = 0; y < frame.Height(); ++y)
        for (int x = 0; x < frame.Width(); ++x) frame.Set(x, y, 0x102030u + static_cast<platform::Pixel>(y * 20 + x));
    writer.Add(frame);
    writer.Commit();
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(png.size(), 26u);
    EXPECT_EQ(png[25], 2) << "the header's colour type";
    EXPECT_EQ(std::string(png.begin() + 37, png.begin() + 41), "acTL");
    EXPECT_EQ(png[44], 2) << "two frames shown: the first for two of the run's";
}

TEST_F(Animation, AnEmptyFrameIsRefused)
{
    {
        replay::ApngWriter writer((dir_ / "a.png").string(), 1, 1);
        EXPECT_THROW(
            {
                writer.Add(platform::Surface());
                writer.Commit();
            },
            platform::Error);
    }
    EXPECT_TRUE(Empty());
}

}  // namespace
