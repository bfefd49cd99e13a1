// Writing --png's frame pictures into their folder; docs/animation.md for the pictures,
// docs/output-files.md ("The runner's frames") for the folder.
#include "tools/tavrin-replay/replay_frame_png.h"

#include "platform/error.h"
#include "tools/tavrin-replay/replay_png_encoder.h"

namespace replay {

// BlockFitsPng refuses sizes and scales below 1 but sets no upper limit of its own on the scale,
// so that is tested here.
bool FrameFitsPng(int width, int height, int scale) { return scale <= MaxScale && BlockFitsPng(width, height, scale); }

std::vector<std::uint8_t> EncodeFramePng(const platform::Surface& frame, int scale)
{
    // Checked before anything is multiplied: the int products of size and scale below cannot
    // overflow once this has passed.
    if (!FrameFitsPng(frame.Width(), frame.Height(), scale))
        throw platform::Error("a frame of " + std::to_string(frame.Width()) + "x" + std::to_string(frame.Height())
                              + " scaled by " + std::to_string(scale) + " is too large for a PNG");
    const PixelBlock block{frame.Width(), frame.Height(), frame.Pixels()};
    Palette palette;
    // Null when the colours do not fit. The header, the PLTE chunk and the rows all follow this
    // one pointer, so they agree on the colour type.
    const Palette* indexed = palette.Add(block.Pixels) ? &palette : nullptr;
    std::vector<std::uint8_t> png;
    PutSignature(png);
    PutChunk(png, "IHDR", HeaderData(block.Width * scale, block.Height * scale, indexed));
    if (indexed) PutChunk(png, "PLTE", palette.ChunkData());
    PutChunk(png, "IDAT", DeflatedRows(block, scale, indexed));
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace replay
