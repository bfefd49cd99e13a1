#include "tools/tavrin-replay/replay_frame_png.h"

#include <stb_image_write.h>

#include <algorithm>
#include <climits>

#include "platform/error.h"

namespace replay {

namespace {

// stb's lowest level: it searches no shorter chains below it. At 256 x 224 it took two thirds of
// the time of its default 8 for files 6 % larger (docs/performance.md).
constexpr int DeflateLevel = 5;

}  // namespace

bool FrameFitsPng(int width, int height, int scale)
{
    if (width <= 0 || height <= 0 || scale < 1 || scale > MaxScale) return false;
    // The encoder counts the filtered rows' bytes, a filter byte each, in an int.
    const long long rowBytes = static_cast<long long>(width) * scale * 3 + 1;
    return rowBytes * height * scale <= INT_MAX;
}

std::vector<std::uint8_t> EncodeFramePng(const platform::Surface& frame, int scale)
{
    if (!FrameFitsPng(frame.Width(), frame.Height(), scale))
        throw platform::Error("a frame of " + std::to_string(frame.Width()) + "x" + std::to_string(frame.Height())
                              + " scaled by " + std::to_string(scale) + " is too large for a PNG");
    const int width = frame.Width() * scale, height = frame.Height() * scale;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> rgb(rowBytes * height);
    for (int y = 0; y < frame.Height(); ++y) {
        std::uint8_t* row = rgb.data() + rowBytes * y * scale;
        std::uint8_t* out = row;
        const platform::Pixel* in = frame.Row(y);
        for (int x = 0; x < frame.Width(); ++x)
            for (int copy = 0; copy < scale; ++copy) {
                *out++ = static_cast<std::uint8_t>(in[x] >> 16);
                *out++ = static_cast<std::uint8_t>(in[x] >> 8);
                *out++ = static_cast<std::uint8_t>(in[x]);
            }
        for (int copy = 1; copy < scale; ++copy) std::copy_n(row, rowBytes, row + rowBytes * copy);
    }
    // stb's settings are the program's own, set once before the first frame: frames are encoded
    // on several threads at a time.
    static const bool configured = [] {
        // Choosing a filter for every row took three times as long as compressing unfiltered
        // rows of these flat-coloured frames; the pixels are the same.
        stbi_write_force_png_filter = 0;
        stbi_write_png_compression_level = DeflateLevel;
        return true;
    }();
    static_cast<void>(configured);
    std::vector<std::uint8_t> png;
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
        out.insert(out.end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), static_cast<int>(rowBytes)))
        throw platform::Error("cannot encode a frame of " + std::to_string(width) + "x" + std::to_string(height));
    return png;
}

}  // namespace replay
