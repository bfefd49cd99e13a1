#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/pictures/draw_watch.h"

namespace {

using platform::Pixel;
using platform::Rect;
using platform::Surface;

// A surface whose pixel (x, y) holds x + 1000 y, so every copy shows where it came from.
Surface Numbered(int width, int height)
{
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.Set(x, y, static_cast<Pixel>(x + 1000 * y));
    return s;
}

Pixel Number(int x, int y) { return static_cast<Pixel>(x + 1000 * y); }

TEST(Surface, ResizeClearsToBlack)
{
    Surface s = Numbered(4, 3);
    s.Resize(5, 2);
    EXPECT_EQ(s.Width(), 5);
    EXPECT_EQ(s.Height(), 2);
    for (const Pixel p : s.Pixels()) EXPECT_EQ(p, 0u);
    s.Resize(-1, 3);
    EXPECT_EQ(s.Width(), 0);
    EXPECT_TRUE(s.Pixels().empty());
}

// Black and grey fill by bytes, other colours by words: every pixel takes the whole colour.
TEST(Surface, FillSetsEveryPixel)
{
    for (const Pixel colour : {Pixel{0}, Pixel{0x01010101}, Pixel{0xabcdef}, Pixel{0x00ff0000}, Pixel{0xffffffff}})
        for (const auto& [width, height] : {std::pair{1, 1}, {3, 2}, {1, 5}, {256, 224}}) {
            Surface s = Numbered(width, height);
            s.Fill(colour);
            for (const Pixel p : s.Pixels()) ASSERT_EQ(p, colour) << std::hex << colour << " on " << width << "x" << height;
        }
}

// Watched without pixels, neither a fill nor a stretch, onto itself or from another surface,
// touches a pixel; a resize still clears it, and unwatched again both work.
TEST(Surface, WatchedWithoutPixelsFillsAndStretchesLeaveThePixels)
{
    Surface s = Numbered(8, 6);
    const Surface other = Numbered(4, 3);
    const platform::DrawWatch noPixels{.Pixels = false, .OnDraw = nullptr};
    platform::Watch(s, &noPixels);
    s.Fill(0x123456);
    s.StretchDraw({0, 0, 8, 6}, {0, 0, 4, 3}, s);
    s.StretchDraw({0, 0, 8, 6}, {0, 0, 4, 3}, other);
    EXPECT_EQ(s.Pixels(), Numbered(8, 6).Pixels());
    s.Resize(8, 6);
    EXPECT_EQ(s.Pixels(), Surface(8, 6).Pixels());
    platform::Watch(s, nullptr);
    s.Fill(0x123456);
    EXPECT_EQ(s.At(7, 5), 0x123456u);
}

// The scene sits in the top-left 256 x 224 of the back surface and is stretched over it.
TEST(SurfaceStretch, DoubleSizeRepeatsEachPixelTwice)
{
    Surface s = Numbered(512, 448);
    s.StretchDraw({0, 0, 512, 448}, {0, 0, 256, 224}, s);
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 1}, {2, 3}, {511, 447}, {300, 100}, {255, 223}})
        EXPECT_EQ(s.At(x, y), Number(x / 2, y / 2)) << x << "," << y;
}

TEST(SurfaceStretch, WiderClientStretchesHorizontallyOnly)
{
    Surface s = Numbered(300, 224);
    s.StretchDraw({0, 0, 300, 224}, {0, 0, 256, 224}, s);
    for (int y : {0, 100, 223})
        for (int x : {0, 1, 150, 298, 299}) EXPECT_EQ(s.At(x, y), Number(x * 256 / 300, y)) << x << "," << y;
}

TEST(SurfaceStretch, SameRectangleOnItselfChangesNothing)
{
    Surface s = Numbered(256, 224);
    const Surface before = s;
    s.StretchDraw({0, 0, 256, 224}, {0, 0, 256, 224}, s);
    EXPECT_EQ(s.Pixels(), before.Pixels());
}

// A client smaller than the scene: the source rectangle reaches past the surface, and only what
// lies inside it is read.
TEST(SurfaceStretch, SmallerClientNeverLeavesTheSurface)
{
    Surface s = Numbered(100, 50);
    s.StretchDraw({0, 0, 100, 50}, {0, 0, 256, 224}, s);
    EXPECT_EQ(s.At(0, 0), Number(0, 0));
    EXPECT_EQ(s.At(30, 10), Number(30 * 256 / 100, 10 * 224 / 50));
    // Pixels whose source lies outside keep what they had.
    EXPECT_EQ(s.At(99, 49), Number(99, 49));
}

TEST(SurfaceStretch, EmptyOrOffSurfaceRectanglesDoNothing)
{
    const std::vector<std::pair<Rect, Rect>> cases = {
        {{0, 0, 0, 224}, {0, 0, 256, 224}},
        {{0, 0, 256, 224}, {0, 0, 256, 0}},
        {{10, 10, 5, 20}, {0, 0, 256, 224}},
        {{300, 0, 400, 224}, {0, 0, 256, 224}},
        {{-50, -50, -1, -1}, {0, 0, 256, 224}},
    };
    for (const auto& [dest, src] : cases) {
        Surface s = Numbered(64, 32);
        const Surface before = s;
        s.StretchDraw(dest, src, s);
        EXPECT_EQ(s.Pixels(), before.Pixels());
    }
}

TEST(SurfaceStretch, ZeroSizedSurfaceIsSafe)
{
    Surface s(0, 0);
    s.StretchDraw({0, 0, 1, 1}, {0, 0, 256, 224}, s);
    s.Fill(5);
    EXPECT_TRUE(s.Pixels().empty());
}

TEST(SurfaceStretch, CopiesBetweenSurfaces)
{
    const Surface source = Numbered(4, 4);
    Surface dest(8, 8);
    dest.StretchDraw({-2, -2, 6, 6}, {0, 0, 4, 4}, source);
    // Destination (0, 0) is two pixels into a 2x copy that starts at (-2, -2).
    EXPECT_EQ(dest.At(0, 0), Number(1, 1));
    EXPECT_EQ(dest.At(5, 5), Number(3, 3));
    EXPECT_EQ(dest.At(6, 6), 0u);
}

}  // namespace
