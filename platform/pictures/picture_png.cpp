// The sheets of the picture lists as PNG. Reading walks and checks every chunk's CRC-32, inflates
// the image data with stb_image's inflater into a buffer of exactly its size and checks its
// Adler-32 (platform/pictures/png_check.cpp), then turns the rows into pixels in place
// (platform/pictures/png_decode.cpp): the rows and the surface are all a sheet costs, whatever its
// depth or interlacing. Writing is stb_image_write's. The same code serves every build, the
// Windows and WebAssembly ones included, which have no PNG or zlib library.
#include "platform/pictures/picture_png.h"

#include <stb_image_write.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/pictures/png_decode.h"

namespace platform {
namespace {

constexpr std::int64_t MaxSheetSide = 8192;

}  // namespace

void CheckSheetSize(std::int64_t width, std::int64_t height)
{
    if (width < 1 || width > MaxSheetSide || height < 1 || height > MaxSheetSide)
        throw Error("画像の大きさが正しくありません (" + std::to_string(width) + "x" + std::to_string(height) + ")");
}

Surface DecodeCheckedPng(std::span<const std::uint8_t> png, const PngHeader& header, std::optional<Pixel> transparent)
{
    if (png.size() > INT_MAX) throw Error("PNG が大きすぎます");
    std::vector<std::uint8_t> rows = InflatePngImageData(png, header);
    return DecodePngRows(png, header, rows, transparent);
}

Surface DecodePicturePng(std::span<const std::uint8_t> png, std::optional<Pixel> transparent)
{
    const PngHeader header = CheckPngChunks(png);
    CheckSheetSize(header.Width, header.Height);
    return DecodeCheckedPng(png, header, transparent);
}

std::vector<std::uint8_t> EncodePicturePng(const Surface& pixels, std::optional<Pixel> transparent)
{
    CheckSheetSize(pixels.Width(), pixels.Height());
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels.Pixels().size() * 4);
    for (const Pixel p : pixels.Pixels()) {
        rgba.push_back(static_cast<std::uint8_t>(p >> 16));
        rgba.push_back(static_cast<std::uint8_t>(p >> 8));
        rgba.push_back(static_cast<std::uint8_t>(p));
        rgba.push_back(transparent && p == *transparent ? 0 : 255);
    }
    std::vector<std::uint8_t> png = EncodeRgbaPng(pixels.Width(), pixels.Height(), rgba);
    if (png.empty()) throw Error("PNG を書き出せません");
    return png;
}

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

}  // namespace platform
