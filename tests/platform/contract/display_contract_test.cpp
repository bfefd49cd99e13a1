#include <algorithm>
#include <vector>

#include "platform/contract/contract_fixture.h"
#include "support/painted_scene.h"

namespace {

using DisplayContract = Contract;

TEST_F(DisplayContract, FlipShowsTheBackSurfaceOnePixelPerPixel)
{
    platform::Display& display = backend->Display();
    ASSERT_TRUE(display.CanDraw());
    for (const Size& size : {Size{256, 224}, Size{512, 448}}) {
        SCOPED_TRACE(testing::Message() << size.first << "x" << size.second);
        const std::vector<platform::Pixel> painted = SizeAndPaint(window, display, size.first, size.second).Pixels();
        backend->HandlePendingEvents();
        display.Flip();
        EXPECT_TRUE(backend->ShownPixels(size.first, size.second) == painted);
    }
}

// A display placed inside a larger client area shows the back surface there, pixel for pixel,
// and black around it.
TEST_F(DisplayContract, APlacedDisplayShowsItsPictureAtItsPlaceAndBlackAround)
{
    if (!backend->ShowsAClientArea()) GTEST_SKIP() << "this backend shows the picture alone";
    platform::Display& display = backend->Display();
    const platform::Surface painted = SizeAndPaint(window, display, 32, 16);
    window.SetClientWidth(64);
    window.SetClientHeight(48);
    display.Left = 8;
    display.Top = 4;
    backend->HandlePendingEvents();
    display.Flip();
    const std::vector<platform::Pixel> shown = backend->ShownPixels(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 8 && x < 40 && y >= 4 && y < 20;
            const platform::Pixel expected = inside ? painted.At(x - 8, y - 4) : 0;
            ASSERT_EQ(shown[static_cast<std::size_t>(y) * 64 + x], expected) << "at " << x << ", " << y;
        }
}

// The game's stretch of the scene over the client area: at whole factors a backend may leave the
// scaling to the flip, elsewhere the CPU stretches; the window shows the same pixels as the CPU's
// stretch either way.
TEST_F(DisplayContract, AStretchedSceneShowsThePixelsOfTheCpuStretch)
{
    platform::Display& display = backend->Display();
    for (const Size& size :
         {Size{256, 224}, Size{512, 448}, Size{768, 448}, Size{300, 224}, Size{1, 1}, Size{255, 224}}) {
        SCOPED_TRACE(testing::Message() << size.first << "x" << size.second);
        platform::Surface& back = SizeAndPaint(window, display, size.first, size.second);
        backend->HandlePendingEvents();
        platform::Surface expected = back;
        expected.StretchDraw({0, 0, size.first, size.second}, {0, 0, 256, 224}, expected);

        display.StretchBackSurface({0, 0, size.first, size.second}, {0, 0, 256, 224});
        display.Flip();
        EXPECT_TRUE(backend->ShownPixels(size.first, size.second) == expected.Pixels());
    }
}

// The overlay's line is drawn over the presented picture, not into it: light text on a band in the
// client area's top-left corner, one line high and as wide as its text; with an empty line the
// picture shows as it is.
TEST_F(DisplayContract, TheOverlayLineCoversTheCornerOfThePictureOnly)
{
    if (!backend->DrawsOverlay()) GTEST_SKIP() << "this backend draws no overlay";
    platform::Display& display = backend->Display();
    const std::vector<platform::Pixel> painted = SizeAndPaint(window, display, 256, 224).Pixels();
    backend->HandlePendingEvents();
    layer.SetOverlay("frame 12/300  1/2x  paused");
    display.Flip();
    const std::vector<platform::Pixel> shown = backend->ShownPixels(256, 224);
    int changed = 0, light = 0, lowest = 0, rightmost = 0;
    for (int y = 0; y < 224; ++y)
        for (int x = 0; x < 256; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * 256 + x;
            if (shown[at] == painted[at]) continue;
            ++changed;
            // The text is white, or light grey where it is smoothed.
            const platform::Pixel p = shown[at];
            light += (p >> 16 & 0xFF) >= 0xA0 && (p >> 8 & 0xFF) >= 0xA0 && (p & 0xFF) >= 0xA0;
            lowest = std::max(lowest, y);
            rightmost = std::max(rightmost, x);
        }
    EXPECT_GT(light, 20) << "the text";
    EXPECT_GT(changed, 500) << "on its band";
    EXPECT_LT(lowest, 24) << "one line high";
    EXPECT_LT(rightmost, 200) << "as wide as its text";

    layer.SetOverlay("");
    SizeAndPaint(window, display, 256, 224);
    display.Flip();
    EXPECT_TRUE(backend->ShownPixels(256, 224) == painted) << "gone with an empty line";
}

// A line longer than the window is wrapped at its edge, not cut there: the messages about a
// file name the file, and a quoted name has no blank to break at.
TEST_F(DisplayContract, ALongOverlayLineGoesOnBelowItselfInsideTheWindow)
{
    if (!backend->DrawsOverlay()) GTEST_SKIP() << "this backend draws no overlay";
    platform::Display& display = backend->Display();
    for (const char* text : {"cannot keep the settings in settings.ini: No space left on device; the game plays on",
                             "/home/player/.config/tavrin/a-folder-whose-name-is-far-longer-than-the-window/settings.ini"}) {
        SCOPED_TRACE(text);
        const std::vector<platform::Pixel> painted = SizeAndPaint(window, display, 256, 224).Pixels();
        backend->HandlePendingEvents();
        layer.SetOverlay(text);
        display.Flip();
        const std::vector<platform::Pixel> shown = backend->ShownPixels(256, 224);
        int firstLine = 0, below = 0, lowest = 0;
        for (int y = 0; y < 224; ++y)
            for (int x = 0; x < 256; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * 256 + x;
                const platform::Pixel p = shown[at];
                if (p == painted[at] || (p >> 16 & 0xFF) < 0xA0 || (p >> 8 & 0xFF) < 0xA0 || (p & 0xFF) < 0xA0) continue;
                ++(y < 18 ? firstLine : below);
                lowest = std::max(lowest, y);
            }
        EXPECT_GT(firstLine, 20) << "the first line";
        EXPECT_GT(below, 20) << "the rest on a line below";
        EXPECT_LT(lowest, 80) << "a few lines, not one a character";
        layer.SetOverlay("");
    }
}

}  // namespace
