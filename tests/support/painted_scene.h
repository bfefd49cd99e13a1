#pragma once

#include "platform/app.h"
#include "platform/display.h"

// Sizes the client area and the back surface alike and paints the surface so that every channel
// differs across the picture: a swapped channel or a shifted row shows.
inline platform::Surface& SizeAndPaint(platform::Window& window, platform::Display& display, int width, int height)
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
