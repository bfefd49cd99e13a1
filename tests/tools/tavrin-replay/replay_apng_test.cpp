#include <gtest/gtest.h>

#include <filesystem>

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
