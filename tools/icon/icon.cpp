/*
 * Turns one pattern of a picture into icon images and writes them in three encodings. CutPattern
 * produces a square RGBA image with opacity 0 or 255; Scale resamples it, and its averaging brings
 * in partial opacity. The encoders take such images: EncodePng wraps the PNG library and turns its
 * empty result into an error, EncodeIco puts the output of EncodePng behind a directory, and
 * EncodeArrayText prints the raw bytes as decimal text. No state is kept between calls, and
 * failures found here leave as platform::Error.
 */
#include "tools/icon/icon.h"

#include <algorithm>
#include <string>

#include "platform/error.h"
#include "toolbox/png/png_encode.h"

namespace icon {

namespace {

struct Box {
    int Left, Top, Right, Bottom;  // right and bottom exclusive
};

Box DrawnPart(const platform::Surface& cell, platform::Pixel background)
{
    // Starts inside out, so the first drawn pixel sets all four edges. With none drawn, Right
    // stays 0, which CutPattern reads as empty; otherwise it is at least 1.
    Box box{cell.Width(), cell.Height(), 0, 0};
    for (int y = 0; y < cell.Height(); ++y)
        for (int x = 0; x < cell.Width(); ++x)
            if (cell.At(x, y) != background) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box;
}

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

Rgba CutPattern(const platform::Picture& picture, int pattern)
{
    const std::string name = "画像 " + picture.Name + " のパターン " + std::to_string(pattern);
    if (pattern < 0 || pattern >= picture.PatternCount()) throw platform::Error(name + " がありません");
    // Drawn onto its own transparent colour, the pattern's cleared pixels are those left as they were.
    if (!picture.Transparent) throw platform::Error("画像 " + picture.Name + " に透明色がありません");
    const platform::Pixel background = *picture.Transparent;
    platform::Surface cell(picture.PatternWidth, picture.PatternHeight);
    cell.Fill(background);
    picture.Draw(cell, 0, 0, pattern);
    const Box box = DrawnPart(cell, background);
    if (box.Right == 0) throw platform::Error(name + " は空です");

    const int side = std::max(cell.Width(), cell.Height());
    // Centres the box, not the cell. In a 32x48 cell side is 48; a box from 4 to 24 gives dx = (48
    // - 20) / 2 - 4 = 10, so it lands on 14 to 34 with 14 clear columns either side.
    const int dx = (side - (box.Right - box.Left)) / 2 - box.Left;
    const int dy = (side - (box.Bottom - box.Top)) / 2 - box.Top;
    Rgba out{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4, 0)};
    for (int y = box.Top; y < box.Bottom; ++y)
        for (int x = box.Left; x < box.Right; ++x) {
            const platform::Pixel p = cell.At(x, y);
            if (p == background) continue;
            std::uint8_t* to = &out.Bytes[(static_cast<std::size_t>(y + dy) * side + (x + dx)) * 4];
            // Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7; the casts drop the
            // higher bits.
            to[0] = static_cast<std::uint8_t>(p >> 16);
            to[1] = static_cast<std::uint8_t>(p >> 8);
            to[2] = static_cast<std::uint8_t>(p);
            to[3] = 255;
        }
    return out;
}

Rgba Scale(const Rgba& picture, int size)
{
    Rgba out{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};
    // Coordinates in units of 1 / (source size * new size), so every edge is a whole number.
    const long sx = picture.Width, sy = picture.Height, n = size;
    for (long oy = 0; oy < n; ++oy)
        for (long ox = 0; ox < n; ++ox) {
            double sum[4] = {0, 0, 0, 0};
            double area = 0;
            // Visits the source pixels that overlap the new one. From 3 wide to 2, new pixel 0
            // spans 0 to 3 in these units, source pixel 0 spans 0 to 2 and pixel 1 spans 2 to 4,
            // so they count 2 and 1.
            for (long y = oy * sy / n; y * n < (oy + 1) * sy; ++y)
                for (long x = ox * sx / n; x * n < (ox + 1) * sx; ++x) {
                    const long w = std::min((x + 1) * n, (ox + 1) * sx) - std::max(x * n, ox * sx);
                    const long h = std::min((y + 1) * n, (oy + 1) * sy) - std::max(y * n, oy * sy);
                    const std::uint8_t* p = &picture.Bytes[static_cast<std::size_t>(y * sx + x) * 4];
                    // Colour counts by area times opacity, so cleared pixels' black does not
                    // darken edges: opaque red beside an equal cleared area stays 255 red, with
                    // opacity 128.
                    const double weight = static_cast<double>(w * h) * p[3];
                    for (int c = 0; c < 3; ++c) sum[c] += weight * p[c];
                    sum[3] += weight;
                    area += static_cast<double>(w * h);
                }
            std::uint8_t* to = &out.Bytes[static_cast<std::size_t>(oy * n + ox) * 4];
            // Nothing opaque here: the pixel stays cleared, and the division by zero below is
            // avoided.
            if (sum[3] == 0) continue;
            for (int c = 0; c < 3; ++c) to[c] = static_cast<std::uint8_t>(sum[c] / sum[3] + 0.5);
            to[3] = static_cast<std::uint8_t>(sum[3] / area + 0.5);
        }
    return out;
}

std::vector<std::uint8_t> EncodePng(const Rgba& picture)
{
    std::vector<std::uint8_t> png = toolbox::EncodeRgbaPng(picture.Width, picture.Height, picture.Bytes);
    if (png.empty()) throw platform::Error("PNG を作れません");
    return png;
}

std::vector<std::uint8_t> EncodeIco(std::span<const Rgba> pictures)
{
    std::vector<std::vector<std::uint8_t>> images;
    for (const Rgba& picture : pictures) {
        // A directory entry has one byte per side, so a width of 257 would be masked to 1 below.
        if (picture.Width < 1 || picture.Width > 256 || picture.Height < 1 || picture.Height > 256)
            throw platform::Error("アイコンは 1 から 256 ピクセルまでです");
        images.push_back(EncodePng(picture));
    }
    // The header, one 16-byte entry per image, then the images.
    std::vector<std::uint8_t> out;
    PutLittleEndian(out, 0, 2);
    PutLittleEndian(out, 1, 2);  // an icon, not a cursor
    PutLittleEndian(out, static_cast<std::uint32_t>(images.size()), 2);
    // Offsets count from the start of the file: with two images the first begins at 6 + 32 = 38.
    // The images must be appended in entry order, without gaps.
    std::size_t offset = 6 + 16 * images.size();
    for (std::size_t i = 0; i < images.size(); ++i) {
        // 256 is written as 0.
        PutLittleEndian(out, static_cast<std::uint32_t>(pictures[i].Width & 0xff), 1);
        PutLittleEndian(out, static_cast<std::uint32_t>(pictures[i].Height & 0xff), 1);
        PutLittleEndian(out, 0, 2);  // no palette
        PutLittleEndian(out, 1, 2);  // planes
        PutLittleEndian(out, 32, 2);  // bits per pixel
        PutLittleEndian(out, static_cast<std::uint32_t>(images[i].size()), 4);
        PutLittleEndian(out, static_cast<std::uint32_t>(offset), 4);
        offset += images[i].size();
    }
    for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
    return out;
}

std::string EncodeArrayText(const Rgba& picture)
{
    if (picture.Width < 1 || picture.Width > 255 || picture.Height < 1 || picture.Height > 255)
        throw platform::Error("組み込みのアイコンは 1 から 255 ピクセルまでです");
    std::string text = std::to_string(picture.Width) + ", " + std::to_string(picture.Height) + ",\n";
    // One pixel's four bytes after another, a row of the picture to a line.
    const std::size_t line = static_cast<std::size_t>(picture.Width) * 4;
    for (std::size_t i = 0; i < picture.Bytes.size(); ++i) {
        text += std::to_string(picture.Bytes[i]);
        // The last byte keeps its comma too, which an array initialiser allows.
        text += (i + 1) % line == 0 || i + 1 == picture.Bytes.size() ? ",\n" : ",";
    }
    return text;
}

}  // namespace icon
