#include "tools/tavrin-replay/replay_png.h"

#include <stb_image_write.h>

#include <cstdint>
#include <vector>

#include "platform/error.h"
#include "platform/output_file.h"

namespace replay {

FrameNames::FrameNames(std::string folder, long lastFrame) : folder_(std::move(folder))
{
    for (long rest = lastFrame / 100000; rest > 0; rest /= 10) ++digits_;
    if (Wanted()) platform::MakeFolders(folder_);
}

std::string FrameNames::For(long frame) const
{
    std::string number = std::to_string(frame);
    if (number.size() < static_cast<std::size_t>(digits_)) number.insert(0, digits_ - number.size(), '0');
    return folder_ + "/frame-" + number + ".png";
}

void WritePng(const std::string& path, const platform::Surface& surface)
{
    std::vector<std::uint8_t> rgb;
    rgb.reserve(surface.Pixels().size() * 3);
    for (const platform::Pixel p : surface.Pixels()) {
        rgb.push_back(static_cast<std::uint8_t>(p >> 16));
        rgb.push_back(static_cast<std::uint8_t>(p >> 8));
        rgb.push_back(static_cast<std::uint8_t>(p));
    }
    // Choosing a filter for every row took three times as long as compressing unfiltered rows
    // of these flat-coloured frames; the pixels are the same.
    stbi_write_force_png_filter = 0;
    std::vector<std::uint8_t> png;
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
        out.insert(out.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    if (surface.Width() <= 0 || surface.Height() <= 0 ||
        !stbi_write_png_to_func(append, &png, surface.Width(), surface.Height(), 3, rgb.data(), surface.Width() * 3))
        throw platform::Error("cannot encode the frame " + path);
    platform::WriteWholeFile(path, png);
}

}  // namespace replay
