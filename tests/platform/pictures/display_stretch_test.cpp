#include <gtest/gtest.h>

#include "platform/display.h"

namespace {

using platform::Rect;

// A display whose flip scales, and that says what its flip would show.
class ScalingDisplay : public platform::Display {
public:
    using Display::Display;
    bool CanDraw() override { return true; }
    void Flip() override { Shown = TakeShownPart(); }
    Rect Shown;

private:
    bool FlipScales() const override { return true; }
};

bool SameRect(const Rect& a, const Rect& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// Only a stretch of a part of the surface over all of it by whole factors is left to the flip;
// every other one is done on the back surface at once, and the flip shows all of it.
TEST(DisplayStretch, OnlyWholeFactorsOverTheWholeSurfaceAreLeftToTheFlip)
{
    struct Case {
        const char* Label;
        int Width, Height;
        Rect Dest, Src;
        bool LeftToTheFlip;
    };
    const Case cases[] = {
        {"double", 512, 448, {0, 0, 512, 448}, {0, 0, 256, 224}, true},
        {"one to one", 256, 224, {0, 0, 256, 224}, {0, 0, 256, 224}, true},
        {"three by two", 768, 448, {0, 0, 768, 448}, {0, 0, 256, 224}, true},
        {"a part off the corner", 40, 30, {0, 0, 40, 30}, {10, 5, 30, 20}, true},
        {"odd width", 300, 224, {0, 0, 300, 224}, {0, 0, 256, 224}, false},
        {"source past the surface", 100, 50, {0, 0, 100, 50}, {0, 0, 256, 224}, false},
        {"one pixel", 1, 1, {0, 0, 1, 1}, {0, 0, 256, 224}, false},
        {"part of the surface", 512, 448, {0, 0, 256, 224}, {0, 0, 128, 112}, false},
        {"empty source", 512, 448, {0, 0, 512, 448}, {0, 0, 0, 224}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Label);
        ScalingDisplay display("DXDraw1");
        display.SetSurfaceWidth(c.Width);
        display.SetSurfaceHeight(c.Height);
        platform::Surface& back = display.BackSurface();
        for (int y = 0; y < c.Height; ++y)
            for (int x = 0; x < c.Width; ++x) back.Set(x, y, static_cast<platform::Pixel>(x + 1000 * y));
        platform::Surface scaled = back;
        scaled.StretchDraw(c.Dest, c.Src, scaled);
        const platform::Surface drawn = back;

        display.StretchBackSurface(c.Dest, c.Src);
        display.Flip();
        EXPECT_TRUE(back.Pixels() == (c.LeftToTheFlip ? drawn : scaled).Pixels());
        EXPECT_TRUE(SameRect(display.Shown, c.LeftToTheFlip ? c.Src : Rect{0, 0, c.Width, c.Height}));
        // The next flip, with no stretch before it, shows the whole surface.
        display.Flip();
        EXPECT_TRUE(SameRect(display.Shown, {0, 0, c.Width, c.Height}));
    }
}

TEST(DisplayStretch, AResizeCancelsAStretchLeftToTheFlip)
{
    ScalingDisplay display("DXDraw1");
    display.SetSurfaceWidth(512);
    display.SetSurfaceHeight(448);
    display.StretchBackSurface({0, 0, 512, 448}, {0, 0, 256, 224});
    display.SetSurfaceWidth(256);
    display.Flip();
    EXPECT_TRUE(SameRect(display.Shown, {0, 0, 256, 448}));
}

}  // namespace
