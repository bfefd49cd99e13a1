#include <gtest/gtest.h>

#include "platform/backends/headless/headless.h"

namespace {

using platform::Pixel;

// The flip hands the frame over without copying it: each shown frame is the one drawn, and the
// back surface keeps the size it was given, also across a resize between two flips.
TEST(HeadlessDisplay, EachFlipShowsTheFrameDrawnAtTheSizeOfTheBackSurface)
{
    platform::headless::HeadlessDisplay display("DXDraw1");
    struct Frame {
        int Width, Height;
        Pixel Colour;
    };
    for (const Frame frame : {Frame{4, 3, 0x112233}, Frame{4, 3, 0x445566}, Frame{6, 2, 0x778899}, Frame{6, 2, 0}}) {
        display.SetSurfaceWidth(frame.Width);
        display.SetSurfaceHeight(frame.Height);
        display.BackSurface().Fill(frame.Colour);
        display.BackSurface().Set(frame.Width - 1, frame.Height - 1, 7);
        display.Flip();
        const platform::Surface& shown = display.LastFrame;
        ASSERT_EQ(shown.Width(), frame.Width);
        ASSERT_EQ(shown.Height(), frame.Height);
        EXPECT_EQ(shown.At(0, 0), frame.Colour);
        EXPECT_EQ(shown.At(frame.Width - 1, frame.Height - 1), 7u);
        EXPECT_EQ(display.BackSurface().Width(), frame.Width);
        EXPECT_EQ(display.BackSurface().Height(), frame.Height);
    }
    EXPECT_EQ(display.Flips, 4);
}

}  // namespace

// A display the platform makes without pixels leaves its back surface's pixels alone across
// flips, while each frame it hands over is an ordinary surface again.
TEST(HeadlessDisplay, ADisplayWithoutPixelsStaysSoAcrossFlips)
{
    platform::headless::HeadlessPlatform devices;
    devices.DrawsPixels = false;
    const std::unique_ptr<platform::Display> display = devices.CreateDisplay("DXDraw1");
    display->SetSurfaceWidth(4);
    display->SetSurfaceHeight(3);
    platform::headless::HeadlessDisplay& shown = *devices.Screen();
    for (int flip = 0; flip < 3; ++flip) {
        const Pixel before = display->BackSurface().At(0, 0);
        display->BackSurface().Fill(0x123456);
        EXPECT_EQ(display->BackSurface().At(0, 0), before) << flip;
        display->Flip();
        shown.LastFrame.Fill(0xabcdef);
        EXPECT_EQ(shown.LastFrame.At(0, 0), 0xabcdefu) << flip;
    }
}
