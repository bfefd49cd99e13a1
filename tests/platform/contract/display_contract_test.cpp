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
