#include <vector>

#include "platform/contract/contract_fixture.h"

namespace {

using DisplayContract = Contract;

// Sizes the client area and the back surface alike and paints the surface so that every channel
// differs across the picture: a swapped channel or a shifted row shows.
platform::Surface& SizeAndPaint(platform::Window& window, platform::Display& display, int width, int height)
{
    window.SetClientWidth(width);
    window.SetClientHeight(height);
    display.SetSurfaceWidth(width);
    display.SetSurfaceHeight(height);
    platform::Surface& back = display.BackSurface();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            back.Set(x, y, static_cast<platform::Pixel>((x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x * 7 + y) & 0xFF)));
    return back;
}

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

}  // namespace
