#include "tools/tavrin-replay/replay_png.h"

#include <stb_image_write.h>

#include <cstdint>
#include <vector>

namespace replay {

bool WritePng(const std::string& path, const platform::Surface& surface)
{
    if (surface.Width() <= 0 || surface.Height() <= 0) return false;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(surface.Pixels().size() * 3);
    for (const platform::Pixel p : surface.Pixels()) {
        rgb.push_back(static_cast<std::uint8_t>(p >> 16));
        rgb.push_back(static_cast<std::uint8_t>(p >> 8));
        rgb.push_back(static_cast<std::uint8_t>(p));
    }
    return stbi_write_png(path.c_str(), surface.Width(), surface.Height(), 3, rgb.data(), surface.Width() * 3) != 0;
}

}  // namespace replay
