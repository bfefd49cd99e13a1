// Writing PNG files with stb_image_write, for every build (the Windows and WebAssembly ones have
// no PNG or zlib library). The reader of the picture lists' sheets is the platform's
// (platform/pictures/picture_png.h).
#include "toolbox/png/png_encode.h"

#include <stb_image_write.h>

#include "platform/error.h"
#include "platform/pictures/picture_png.h"

namespace toolbox {

std::vector<std::uint8_t> EncodeRgbaPng(int width, int height, std::span<const std::uint8_t> rgba)
{
    std::vector<std::uint8_t> png;
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4);
    return png;
}

std::vector<std::uint8_t> EncodePicturePng(const platform::Surface& pixels, std::optional<platform::Pixel> transparent)
{
    platform::CheckSheetSize(pixels.Width(), pixels.Height());
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels.Pixels().size() * 4);
    for (const platform::Pixel p : pixels.Pixels()) {
        rgba.push_back(static_cast<std::uint8_t>(p >> 16));
        rgba.push_back(static_cast<std::uint8_t>(p >> 8));
        rgba.push_back(static_cast<std::uint8_t>(p));
        rgba.push_back(transparent && p == *transparent ? 0 : 255);
    }
    std::vector<std::uint8_t> png = EncodeRgbaPng(pixels.Width(), pixels.Height(), rgba);
    if (png.empty()) throw platform::Error("PNG を書き出せません");
    return png;
}

}  // namespace toolbox
