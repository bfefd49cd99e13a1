/*
 * Resizes, fills and stretches a surface of pixels, and runs the display's back surface on top of
 * that. A stretch of the back surface onto itself is done at once or, if it is an exact
 * whole-number enlargement over the full surface, only recorded in scaledPart_ for TakeShownPart
 * to hand over. Resizing drops such a record. Fill and StretchDraw leave the pixels alone while
 * Drawing() is false.
 */
#include "platform/display.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/pictures/draw_watch.h"

namespace platform {

// Keeps none of the old picture: assign sets every pixel to 0, even when the size is unchanged. A
// negative side becomes 0.
void Surface::Resize(int width, int height)
{
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
}

void Surface::Fill(Pixel colour)
{
    if (pixels_.empty() || !Drawing()) return;
    // GCC leaves a word loop scalar at -O2; memset and memcpy store whole vectors.
    const auto byte = static_cast<unsigned char>(colour);
    // The product repeats one byte four times, so 0x20202020 passes and memset can write it, while
    // 0x00202020 fails on its top byte.
    if (colour == byte * Pixel{0x01010101}) {
        std::memset(pixels_.data(), byte, pixels_.size() * sizeof(Pixel));
        return;
    }
    std::fill_n(pixels_.data(), width_, colour);
    for (int y = 1; y < height_; ++y) std::memcpy(Row(y), Row(0), static_cast<std::size_t>(width_) * sizeof(Pixel));
}

namespace {

// For each destination index in [from, to), the source index it samples, or -1 when that lies
// outside the source (nearest neighbour, as integer steps so that 2x is exact).
std::vector<int> SampleMap(int destStart, int destLength, int from, int to, int srcStart, int srcLength, int srcLimit)
{
    std::vector<int> map;
    map.reserve(static_cast<std::size_t>(std::max(to - from, 0)));
    for (int d = from; d < to; ++d) {
        // Doubling 320 to 640 gives offsets 0, 0, 1, 1 for the first four indices. Counting from
        // destStart rather than from keeps the picture in place when its left or top is clipped.
        // The product is taken in 64 bits.
        const long long offset = static_cast<long long>(d - destStart) * srcLength / destLength;
        const long long s = srcStart + offset;
        map.push_back(s >= 0 && s < srcLimit ? static_cast<int>(s) : -1);
    }
    return map;
}

}  // namespace

void Surface::StretchDraw(const Rect& dest, const Rect& src, const Surface& source)
{
    if (dest.Empty() || src.Empty() || !Drawing()) return;
    const int x0 = std::max(dest.Left, 0), x1 = std::min(dest.Right, width_);
    const int y0 = std::max(dest.Top, 0), y1 = std::min(dest.Bottom, height_);
    if (x0 >= x1 || y0 >= y1) return;
    if (&source == this && dest.Left == src.Left && dest.Top == src.Top && dest.Width() == src.Width()
        && dest.Height() == src.Height())
        return;  // copying an area onto itself changes nothing

    const std::vector<int> columns = SampleMap(dest.Left, dest.Width(), x0, x1, src.Left, src.Width(), source.width_);
    const std::vector<int> rows = SampleMap(dest.Top, dest.Height(), y0, y1, src.Top, src.Height(), source.height_);

    // When the source is this surface, read from a copy of the part of it that is sampled.
    const Pixel* from = source.pixels_.data();
    int stride = source.width_;
    int originX = 0, originY = 0;
    std::vector<Pixel> copy;
    if (&source == this) {
        // Rows written early could be sampled again later, hence the copy. Clamping loses nothing,
        // since SampleMap gives -1 for indices off the surface; with src.Left at -5 the copy
        // starts at column 0.
        originX = std::clamp(src.Left, 0, width_);
        originY = std::clamp(src.Top, 0, height_);
        const int endX = std::clamp(src.Right, 0, width_), endY = std::clamp(src.Bottom, 0, height_);
        stride = endX - originX;
        copy.resize(static_cast<std::size_t>(stride) * (endY - originY));
        for (int y = originY; y < endY; ++y)
            std::copy_n(pixels_.data() + static_cast<std::size_t>(y) * width_ + originX, stride,
                        copy.data() + static_cast<std::size_t>(y - originY) * stride);
        from = copy.data();
    }

    for (int y = y0; y < y1; ++y) {
        const int sy = rows[static_cast<std::size_t>(y - y0)];
        if (sy < 0) continue;
        const Pixel* srcRow = from + static_cast<std::size_t>(sy - originY) * stride;
        Pixel* destRow = pixels_.data() + static_cast<std::size_t>(y) * width_;
        for (int x = x0; x < x1; ++x) {
            const int sx = columns[static_cast<std::size_t>(x - x0)];
            // A sample outside the source leaves the destination pixel as it was.
            if (sx >= 0) destRow[x] = srcRow[sx - originX];
        }
    }
}

Display::Display(std::string name) : Component(std::move(name)) {}

Display::~Display() = default;

void Display::SetSurfaceWidth(int width)
{
    surface_.Resize(width, surface_.Height());
    scaledPart_.reset();
}

void Display::SetSurfaceHeight(int height)
{
    surface_.Resize(surface_.Width(), height);
    scaledPart_.reset();
}

void Display::StretchBackSurface(const Rect& dest, const Rect& src)
{
    const int width = surface_.Width(), height = surface_.Height();
    const bool whole = dest.Left == 0 && dest.Top == 0 && dest.Right == width && dest.Bottom == height;
    const bool inside = !src.Empty() && src.Left >= 0 && src.Top >= 0 && src.Right <= width && src.Bottom <= height;
    // On a 640x480 surface a 320x240 part is only recorded and no pixel changes; a 300-wide part
    // leaves a remainder of 40 and is stretched now. The two factors may differ.
    if (FlipScales() && whole && inside && width % src.Width() == 0 && height % src.Height() == 0) {
        scaledPart_ = src;
        return;
    }
    scaledPart_.reset();
    surface_.StretchDraw(dest, src, surface_);
}

// Hands the record over once: a second call without a new stretch returns the whole surface.
Rect Display::TakeShownPart()
{
    const Rect part = scaledPart_.value_or(Rect{0, 0, surface_.Width(), surface_.Height()});
    scaledPart_.reset();
    return part;
}

void Display::SwapBackSurface(Surface& kept)
{
    std::swap(surface_, kept);
    // After the swap kept holds the former back surface, so its size is the one to restore.
    // Handing in a surface of another size therefore leaves a black back surface of the old size.
    if (surface_.Width() != kept.Width() || surface_.Height() != kept.Height())
        surface_.Resize(kept.Width(), kept.Height());
}

}  // namespace platform
