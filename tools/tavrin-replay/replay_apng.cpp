// Writing a run as an animated PNG; its frames, delays and colours are in docs/animation.md.
#include "tools/tavrin-replay/replay_apng.h"

#include <algorithm>
#include <limits>

#include "platform/error.h"
#include "tools/tavrin-replay/replay_encoding.h"
#include "tools/tavrin-replay/replay_frame_png.h"

namespace replay {

namespace {

// The game's frame period: a delay is that many 60ths of a second.
constexpr std::uint16_t DelayDenominator = 60;
constexpr long LongestDelay = std::numeric_limits<std::uint16_t>::max();

// The first row from the top (or, with step -1, from the bottom) where the frames differ; -1 when none.
int FirstChangedRow(const platform::Surface& before, const platform::Surface& after, int from, int step)
{
    for (int y = from; y >= 0 && y < after.Height(); y += step)
        if (!std::equal(after.Row(y), after.Row(y) + after.Width(), before.Row(y))) return y;
    return -1;
}

}  // namespace

ApngWriter::ApngWriter(const std::string& path, long frames, int scale) : file_(path), frames_(frames), scale_(scale)
{
}

void ApngWriter::Add(const platform::Surface& frame)
{
    if (added_ == 0) {
        if (!FrameFitsPng(frame.Width(), frame.Height(), scale_))
            throw platform::Error("a frame of " + std::to_string(frame.Width()) + "x" + std::to_string(frame.Height())
                                  + " scaled by " + std::to_string(scale_) + " is too large for a PNG");
        Show(frame, 0, 0, frame.Width(), frame.Height());
    } else if (frame.Width() != previous_.Width() || frame.Height() != previous_.Height()) {
        throw platform::Error("frame " + std::to_string(added_ + 1) + " is not the size of the first");
    } else if (const int top = FirstChangedRow(previous_, frame, 0, 1); top >= 0) {
        const int bottom = FirstChangedRow(previous_, frame, frame.Height() - 1, -1) + 1;
        int left = frame.Width(), right = 0;
        for (int y = top; y < bottom; ++y) {
            const platform::Pixel *now = frame.Row(y), *was = previous_.Row(y);
            int x = 0;
            while (x < left && now[x] == was[x]) ++x;
            left = std::min(left, x);
            x = frame.Width();
            while (x > right && now[x - 1] == was[x - 1]) --x;
            right = std::max(right, x);
        }
        Show(frame, left, top, right, bottom);
    } else if (shown_.back().Frames < LongestDelay) {
        ++shown_.back().Frames;
    } else {
        // The delay's numerator is 16 bits: past that, the same picture again as a frame of one pixel.
        Show(frame, 0, 0, 1, 1);
    }
    ++added_;
}

void ApngWriter::Show(const platform::Surface& frame, int left, int top, int right, int bottom)
{
    PixelBlock block{right - left, bottom - top, {}};
    block.Pixels.reserve(static_cast<std::size_t>(block.Width) * block.Height);
    for (int y = top; y < bottom; ++y) block.Pixels.insert(block.Pixels.end(), frame.Row(y) + left, frame.Row(y) + right);
    palette_.Add(block.Pixels);
    shown_.push_back({left, top, std::move(block), 1});
    previous_ = frame;
}

toolbox::OutputFile& ApngWriter::Finish()
{
    if (added_ != frames_)
        throw platform::Error("the animation has " + std::to_string(added_) + " of its " + std::to_string(frames_)
                              + " frames");
    const Palette* indexed = palette_.Fits() ? &palette_ : nullptr;
    std::vector<std::uint8_t> start;
    PutSignature(start);
    PutChunk(start, "IHDR", HeaderData(previous_.Width() * scale_, previous_.Height() * scale_, indexed));
    std::vector<std::uint8_t> animation;
    Put32(animation, static_cast<std::uint32_t>(shown_.size()));
    Put32(animation, 0);  // plays: for ever
    PutChunk(start, "acTL", animation);
    if (indexed) PutChunk(start, "PLTE", indexed->ChunkData());
    file_.Write(start);
    EncodingQueue encoding;
    for (Shown& shown : shown_)
        encoding.Add([&shown, indexed, scale = scale_] { return DeflatedRows(shown.Block, scale, indexed); },
                     [this, &shown](const std::vector<std::uint8_t>& data) {
                         Write(shown, data);
                         shown.Block.Pixels = {};
                     });
    encoding.Finish();
    std::vector<std::uint8_t> end;
    PutChunk(end, "IEND", {});
    file_.Write(end);
    return file_;
}

void ApngWriter::Write(const Shown& shown, const std::vector<std::uint8_t>& data)
{
    const bool first = sequence_ == 0;
    std::vector<std::uint8_t> chunks, control;
    Put32(control, sequence_++);
    Put32(control, static_cast<std::uint32_t>(shown.Block.Width * scale_));
    Put32(control, static_cast<std::uint32_t>(shown.Block.Height * scale_));
    Put32(control, static_cast<std::uint32_t>(shown.X * scale_));
    Put32(control, static_cast<std::uint32_t>(shown.Y * scale_));
    Put16(control, static_cast<std::uint16_t>(shown.Frames));
    Put16(control, DelayDenominator);
    control.push_back(0);  // dispose: none, the next frame is drawn over this one
    control.push_back(0);  // blend: source, the rectangle replaces what was there
    PutChunk(chunks, "fcTL", control);
    if (first) {
        // The first frame's data is the still picture a viewer without animation shows.
        PutChunk(chunks, "IDAT", data);
    } else {
        std::vector<std::uint8_t> frameData;
        frameData.reserve(data.size() + 4);
        Put32(frameData, sequence_++);
        frameData.insert(frameData.end(), data.begin(), data.end());
        PutChunk(chunks, "fdAT", frameData);
    }
    file_.Write(chunks);
}

}  // namespace replay
