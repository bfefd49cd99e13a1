/*
 * Unpacks the back surface into RGBA bytes for the page at each flip, reusing one buffer between
 * flips.
 */
#include "platform/backends/web/web_display.h"

#include "platform/backends/web/web_page.h"

namespace platform::web {

bool WebDisplay::CanDraw() { return page::CanDraw(); }

void WebDisplay::Flip()
{
    const Surface& surface = BackSurface();
    const std::vector<Pixel>& pixels = surface.Pixels();
    rgba_.resize(pixels.size() * 4);
    std::uint8_t* out = rgba_.data();
    // Red lies in bits 16 to 23, so 0x112233 becomes 11 22 33 FF; alpha is always written opaque.
    for (const Pixel p : pixels) {
        *out++ = static_cast<std::uint8_t>(p >> 16);
        *out++ = static_cast<std::uint8_t>(p >> 8);
        *out++ = static_cast<std::uint8_t>(p);
        *out++ = 0xFF;
    }
    if (!pixels.empty()) page::Present(rgba_.data(), surface.Width(), surface.Height(), Left, Top);
}

}  // namespace platform::web
