// Reading the sheets of the picture lists, which are PNG; what is checked and refused is in
// docs/picture-list-format.md ("The embedded PNGs").
// - Every chunk's CRC-32 is checked, the image data inflated with stb_image's inflater into a
//   buffer of exactly its size and its Adler-32 checked (platform/pictures/png_check.cpp).
// - The rows are then turned into pixels in place (platform/pictures/png_decode.cpp): the rows
//   and the surface are all a sheet costs, whatever its depth or interlacing.
// - The same code serves every build, the Windows and WebAssembly ones included, which have no
//   PNG or zlib library.
// - Writing is the toolbox's (toolbox/png/).
#include "platform/pictures/picture_png.h"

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

}  // namespace platform
